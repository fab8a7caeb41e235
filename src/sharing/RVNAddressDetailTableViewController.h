/*
 * Declares a screen that is also the delegate of its own text field and of the navigation stack's
 * swipe-back gesture. Whoever shows it supplies the sharer, the recipient and the share type
 * through the setters before the view loads. From then on the lifecycle methods build and fill the
 * views, and the send methods read those three values together with the field's text.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/screen/Button.h"
#include "platform/screen/GestureRecognizer.h"
#include "platform/screen/Label.h"
#include "platform/screen/TableViewController.h"
#include "sharing/RVNAddressDetailTableViewDataSource.h"
#include "sharing/RVNConsignmentSharer.h"
#include "sharing/RVNShareRecipient.h"
#include "sharing/RVNTextField.h"

// The phone's second share screen: the heading says how the recipient will be reached, the
// user names the parcel in the text field and sends the share.
class RVNAddressDetailTableViewController : public platform::TableViewController,
                                            public platform::TextFieldDelegate,
                                            public platform::GestureRecognizerDelegate {
public:
    static constexpr const char* titleKey = "SHARE_PACKAGE_TEXT";
    static constexpr const char* shareButtonKey = "SHARE_TEXT";
    static constexpr const char* placeholderKey = "NAME_PACKAGE_TEXT";
    static constexpr const char* typedValueHeadingKey = "SHARE_HEADER_TITLE";
    static constexpr const char* screenKey = "SHARING_SCREEN";
    static constexpr const char* invalidRefreshTokenLine = "tried to share package to a user but refresh token was invalid";
    static constexpr double textFieldPadding = 10;
    static constexpr double headingLineSpacing = 3;

    std::string className() const override { return "RVNAddressDetailTableViewController"; }

    // Null once the sharer has been destroyed; hold the returned pointer for as long as it is
    // used.
    std::shared_ptr<RVNConsignmentSharer> consignmentSharer() const { return consignmentSharer_.lock(); }
    // The screen doesn't own the sharer, so its owner must keep it alive until the user sends;
    // otherwise the tap is silently ignored.
    void setConsignmentSharer(std::weak_ptr<RVNConsignmentSharer> sharer) { consignmentSharer_ = std::move(sharer); }
    const std::optional<RVNShareRecipient>& shareToObject() const { return shareToObject_; }
    // Replaces the recipient for the next send without touching a heading already shown.
    void setShareToObject(RVNShareRecipient recipient) { shareToObject_ = std::move(recipient); }
    int shareType() const { return shareType_; }
    void setShareType(int type) { shareType_ = type; }

    // The view getters give null until loadView has run.
    const std::shared_ptr<platform::Button>& shareToButton() const { return shareToButton_; }
    const std::shared_ptr<RVNTextField>& textField() const { return textField_; }
    const std::shared_ptr<platform::Label>& headerLabel() const { return headerLabel_; }
    const std::shared_ptr<RVNAddressDetailTableViewDataSource>& tableViewDataSource() const {
        return tableViewDataSource_;
    }

    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidLayoutSubviews() override;

    void shareToButtonTapped();
    // The keyboard's send key sends, as the share button does.
    bool textFieldShouldReturn(platform::TextField& textField) override;

private:
    using Weak = std::weak_ptr<RVNAddressDetailTableViewController>;
    Weak weakSelf();
    std::string heading() const;
    // Sends to one address or number, which also serves as the recipient's name in the alerts.
    void sendToValue(const std::string& value);
    void sendFinished(bool ok, const std::string& recipient);
    void sendFailed(bool refreshTokenValid, const std::string& recipient);
    void showAlert(const char* titleKey, const std::string& recipient);
    void closeShareStack();

    std::weak_ptr<RVNConsignmentSharer> consignmentSharer_;
    std::optional<RVNShareRecipient> shareToObject_;
    // Kept as an int, so it can hold values outside the enum. The default lets a contact's heading
    // follow from whether it has e-mail values.
    int shareType_ = RVNShareTypeNone;
    // The base class's original view, kept because view() gives the surrounding container once
    // loadView is done.
    std::shared_ptr<platform::View> table_;
    std::shared_ptr<platform::Button> shareToButton_;
    std::shared_ptr<RVNTextField> textField_;
    std::shared_ptr<platform::Label> headerLabel_;
    std::shared_ptr<RVNAddressDetailTableViewDataSource> tableViewDataSource_;
};
