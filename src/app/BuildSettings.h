#pragma once

#include <optional>
#include <string>

// The build settings: the application bundle's information dictionary.
namespace BuildSettings {

inline constexpr const char* configFilename = "configFilename";
inline constexpr const char* trakkoURL = "trakkoURL";
inline constexpr const char* ravnorIDURL = "ravnorIDURL";
inline constexpr const char* ravnorIdCookieDomain = "ravnorIdCookieDomain";
inline constexpr const char* profileURL = "profileURL";
inline constexpr const char* sendingURL = "sendingURL";
inline constexpr const char* ravnorURL = "ravnorURL";
inline constexpr const char* veskoURL = "veskoURL";
inline constexpr const char* pickupPointURL = "pickupPointURL";
// The reverse endpoint of the Nominatim-compatible geocoding service (".../reverse").
inline constexpr const char* reverseGeocodingURL = "reverseGeocodingURL";
// The z/x/y address template of the maps' raster tiles ("https://host/{z}/{x}/{y}.png").
inline constexpr const char* mapTileURL = "mapTileURL";
inline constexpr const char* ravnorApp = "RavnorApp";
inline constexpr const char* bundleVersion = "CFBundleVersion";
inline constexpr const char* bundleShortVersion = "CFBundleShortVersionString";
// File in the bundle with the OAuth client credentials of both brands.
inline constexpr const char* oauthClientsFile = "oauthClientsFile";
// Optional trust anchor (certificate file in the bundle) for the test environment.
inline constexpr const char* testEnvironmentCertificate = "testEnvironmentCertificate";

// The string value of a build setting; absent when missing or not a string.
std::optional<std::string> string(const char* key);
// The value of a build setting that the program cannot run without; a missing one is a defect
// of the build and stops the program.
std::string required(const char* key);

}  // namespace BuildSettings
