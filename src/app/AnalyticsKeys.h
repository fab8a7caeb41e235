/*
 * Gives the reporting functions one shared set of names, so that a caller passes a constant and
 * the text sent can change in the table alone. A value here has to match its table entry character
 * for character, because a key that the table lacks is reported as an empty text. The label format
 * is the exception: labels bypass the table, so its wording goes out as written once the number is
 * filled in. Two strings serve two roles each, so one table entry supplies both texts.
 */
#pragma once

// The symbolic keys of everything reported to usage analytics; the texts sent are looked up
// in the "AnalyticsStrings" table.
namespace AnalyticsKeys {

// The table's own name, not a key in it; the other constants, apart from the label format, are
// looked up inside it.
inline constexpr const char* table = "AnalyticsStrings";

// Categories.
inline constexpr const char* menuCategory = "MENU_CATEGORY";
// The string and the constant's name can differ, as with quickActionCategory and
// "3D_TOUCH_CATEGORY". The string is what the lookup uses, so renaming a constant is harmless
// while editing its string needs the same edit in the table.
inline constexpr const char* pushCategory = "PUSH_CATEGORY";
inline constexpr const char* scanCategory = "SCAN_CATEGORY";
inline constexpr const char* quickActionCategory = "3D_TOUCH_CATEGORY";
inline constexpr const char* mapCategory = "MAP_CATEGORY";
inline constexpr const char* pickupPointDetailCategory = "PICKUP_POINT_DETAIL_CATEGORY";
inline constexpr const char* sharingCategory = "SHARING_CATEGORY";
inline constexpr const char* settingsCategory = "SETTINGS_CATEGORY";
inline constexpr const char* geofencingCategory = "GEOFENCING_CATEGORY";
// Shares its string with ratingShown below, so changing the table text changes both the category
// and that action.
inline constexpr const char* ratingCategory = "RATING_CATEGORY";

// Actions.
inline constexpr const char* logout = "LOGOUT";
inline constexpr const char* feedbackSubmitted = "FEEDBACK_SUBMITTED";
inline constexpr const char* pushMessage = "PUSH_MESSAGE";
inline constexpr const char* pushMessageWhileOpen = "PUSH_MESSAGE_WHILE_OPEN_ACTION";
inline constexpr const char* barcodeRead = "BARCODE_READ";
inline constexpr const char* barcodeCloseNoScan = "BARCODE_CLOSE_NO_SCAN";
inline constexpr const char* quickActionFindPickupPoint = "3D_TOUCH_FIND_PICKUP_POINT";
inline constexpr const char* quickActionSendPackage = "3D_TOUCH_SEND_PACKAGE";
inline constexpr const char* quickActionScanBarcode = "3D_TOUCH_SCAN_BARCODE";
inline constexpr const char* quickActionSearchPackage = "3D_TOUCH_SEARCH_PACKAGE";
inline constexpr const char* quickActionSignIn = "3D_TOUCH_SIGN_IN";
inline constexpr const char* showMapPopup = "SHOW_MAP_POPUP";
inline constexpr const char* showMapDetail = "SHOW_MAP_DETAIL";
inline constexpr const char* showListView = "SHOW_LIST_VIEW";
inline constexpr const char* showMapView = "SHOW_MAP_VIEW";
inline constexpr const char* userSearched = "USER_SEARCHED";
inline constexpr const char* pickupPointMapDirection = "PICKUP_POINT_MAP_DIRECTION_ACTION";
inline constexpr const char* sharingSms = "SHARING_SMS_ACTION";
inline constexpr const char* sharingEmail = "SHARING_EMAIL_ACTION";
inline constexpr const char* sharingApp = "SHARING_APP_ACTION";
inline constexpr const char* pushSettingOn = "PUSH_SETTING_ON";
inline constexpr const char* pushSettingOff = "PUSH_SETTING_OFF";
// These two strings also name the user-defaults flags that limit geofencing events to one report
// per installation. Changing one makes installations that have already reported it report once
// more, under the new flag.
inline constexpr const char* geofencingAllowed = "GEOFENCING_ALLOWED";
inline constexpr const char* geofencingNotAllowed = "GEOFENCING_NOT_ALLOWED";
// The prompt was shown: the category key doubles as the action key.
inline constexpr const char* ratingShown = "RATING_CATEGORY";
// The three answers to the prompt have entries of their own, unlike ratingShown, which reuses the
// category's.
inline constexpr const char* ratingDecline = "RATING_DECLINE_RATE_ACTION";
inline constexpr const char* ratingRate = "RATING_RATE_APP_ACTION";
inline constexpr const char* ratingRemindLater = "RATING_REMIND_LATER_ACTION";

// Label format of a barcode read, filled with the decoded text's length.
inline constexpr const char* barcodeLengthLabelFormat = "Strekkode-lengde: %lu";

// Screen names.
inline constexpr const char* consignmentScreen = "CONSIGNMENT_SCREEN";
inline constexpr const char* interceptURLScreen = "INTERCEPT_URL_SCREEN";
inline constexpr const char* profileScreen = "PROFILE_SCREEN";
inline constexpr const char* feedbackScreen = "FEEDBACK_SCREEN";
inline constexpr const char* consignmentOnMapScreen = "CONSIGMENT_ON_MAP_SCREEN";
inline constexpr const char* nearestMapDropPointScreen = "NEAREST_MAP_DROP_POINT_SCREEN";
// The detail screen reports under its category key.
inline constexpr const char* pickupPointDetailScreen = "PICKUP_POINT_DETAIL_CATEGORY";
inline constexpr const char* scanningScreen = "SCANNING_SCREEN";
inline constexpr const char* geofencingScreen = "GEOFENCING_SCREEN";
inline constexpr const char* sharingScreen = "SHARING_SCREEN";
inline constexpr const char* menuScreen = "MENU_SCREEN";

}  // namespace AnalyticsKeys
