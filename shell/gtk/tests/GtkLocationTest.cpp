// The desktop's location pieces: the --location option, GeoClue's errors and its absence, the
// fixed position, and reverse geocoding through geocode-glib against the sandbox.
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GtkPlatformFixture.h"
#include "gtk/app/TrakkoOptions.h"
#include "gtk/platform/FixedLocationSource.h"
#include "gtk/platform/GeoClueLocationSource.h"
#include "gtk/platform/GeocodeGlibGeocoder.h"
#include "platform/location/LocationManager.h"
#include "platform/location/LocationService.h"
#include "platform/net/Error.h"
#include "platform/permission/PermissionCenter.h"
#include "sandbox/CarrierSandbox.h"
#include "BuildPaths.h"

namespace {

using platform::LocationService;

// Keeps what the manager reports, so that a test can poll the two vectors in its runUntil
// conditions while the main loop delivers the callbacks.
class Recorder : public platform::LocationManagerDelegate {
public:
    void locationManagerDidUpdateLocations(platform::LocationManager&, const std::vector<platform::Location>& fixes) override {
        // Only the first fix of a batch is kept, so the size of updates counts deliveries and not
        // fixes. The batch must not be empty, since front() on an empty vector is undefined.
        updates.push_back(fixes.front());
    }
    void locationManagerDidFailWithError(platform::LocationManager&, const platform::Error& error) override {
        failures.push_back(error.code);
    }
    std::vector<platform::Location> updates;
    std::vector<long> failures;
};

class GtkLocationTest : public gtk_testing::GtkPlatformFixture {
protected:
    GtkLocationTest() {
        // The base fixture has already built the environment here, and the permission is settled
        // before a test body starts updates.
        platform::PermissionCenter::current().answer(platform::locationPermissionKind, "whenInUse");
        manager.setDelegate(recorder);
    }
    // Declared before the manager, so it is destroyed after it and the delegate outlives its user.
    // Both go before the base destructor runs the loop one last time.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
    platform::LocationManager manager;
};

TEST(TrakkoLocationOption, takesLatitudeCommaLongitudeInDegrees) {
    // The limits themselves are accepted (90 and -180) and anything past them is refused (90.1,
    // 180.5). NaN needs its own row because each ordered comparison with it is false, so a check
    // that only looks for values out of range would let it through. A space before the comma or a
    // third number also refuses the whole text.
    const struct {
        const char* text;
        std::optional<platform::LocationCoordinate2D> position;
    } cases[] = {
        {"59.913868,10.752245", platform::LocationCoordinate2D{59.913868, 10.752245}},
        {"-33.9,18.4", platform::LocationCoordinate2D{-33.9, 18.4}},
        {"90,-180", platform::LocationCoordinate2D{90, -180}},
        {"90.1,0", std::nullopt},
        {"0,180.5", std::nullopt},
        {"59.9", std::nullopt},
        {"59.9;10.7", std::nullopt},
        {"59.9,10.7,3", std::nullopt},
        {"nan,10", std::nullopt},
        {",", std::nullopt},
        {"59.9 ,10.7", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(trakko::parseLocationOption(c.text), c.position) << c.text;
    // A bad position must yield no options at all, with a message naming the expected form, and
    // not a start without a position.
    const auto parsed = trakko::parseTrakkoOptions({"--location", "oslo"}, TRAKKO_RESOURCES_DIR);
    EXPECT_FALSE(parsed.options);
    EXPECT_NE(parsed.error.find("--location needs LAT,LON"), std::string::npos) << parsed.error;
    const auto given = trakko::parseTrakkoOptions({"--location", "59.9,10.7", "--sandbox"}, TRAKKO_RESOURCES_DIR);
    // This has to stop the test on failure, because the next line dereferences the options.
    ASSERT_TRUE(given.options);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(given.options->location, (platform::LocationCoordinate2D{59.9, 10.7}));
}

TEST(GeoClueErrors, refusalsAreDeniedAMissingServiceIsNoneAndTheRestNetwork) {
    // Domain and code are matched as a pair, since the same number can mean different things in
    // two GLib domains. An expected 0 stands for no error to report, which is how an absent
    // service is told from a refusal.
    const struct {
        GQuark domain;
        int code;
        int expected;
    } cases[] = {
        {G_DBUS_ERROR, G_DBUS_ERROR_ACCESS_DENIED, LocationService::deniedError},
        {G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, LocationService::deniedError},
        {G_DBUS_ERROR, G_DBUS_ERROR_SERVICE_UNKNOWN, 0},
        {G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER, 0},
        {G_IO_ERROR, G_IO_ERROR_NOT_FOUND, 0},
        {G_IO_ERROR, G_IO_ERROR_TIMED_OUT, LocationService::networkError},
        {G_DBUS_ERROR, G_DBUS_ERROR_FAILED, LocationService::networkError},
    };
    for (const auto& c : cases) {
        // The test owns the error and frees it after the check, so errorCodeFor may only read it.
        GError* error = g_error_new_literal(c.domain, c.code, "test");
        EXPECT_EQ(platform::gtk::GeoClueLocationSource::errorCodeFor(error), c.expected) << g_quark_to_string(c.domain) << " " << c.code;
        g_error_free(error);
    }
}

TEST_F(GtkLocationTest, withoutGeoClueLocationServicesAreOffAndUpdatesFailDenied) {
    // No system bus to reach: GeoClue is not there.
    g_setenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=/nonexistent/trakko-test-system-bus", TRUE);
    platform::gtk::GeoClueLocationSource source("no.ravnor.trakko", environment->clock());
    // The source above is not passed to the manager; it has to stay in scope while the manager
    // runs.
    manager.startUpdatingLocation();
    ASSERT_TRUE(runUntil([&] { return !recorder->failures.empty(); }, 20));
    EXPECT_EQ(recorder->failures.front(), LocationService::deniedError);
    // Asked only after the failure has arrived, when the absence of the service is known.
    EXPECT_FALSE(platform::LocationManager::locationServicesEnabled());
    EXPECT_TRUE(recorder->updates.empty());
}

TEST_F(GtkLocationTest, aFixedPositionIsDeliveredFreshWhileUpdatesRun) {
    platform::gtk::FixedLocationSource source({59.913868, 10.752245}, environment->mainQueue(), environment->clock());
    // Waits the full 0.3 seconds for a fix that must not come: having a source is not enough,
    // updates have to be started.
    EXPECT_FALSE(runUntil([&] { return !recorder->updates.empty(); }, 0.3));
    manager.startUpdatingLocation();
    // Two deliveries show that the position is repeated while updates run, not sent once.
    ASSERT_TRUE(runUntil([&] { return recorder->updates.size() >= 2; }, 10));
    const auto& fix = recorder->updates.back();
    EXPECT_EQ(fix.coordinate, (platform::LocationCoordinate2D{59.913868, 10.752245}));
    EXPECT_EQ(fix.horizontalAccuracy, platform::gtk::FixedLocationSource::accuracyMetres);
    EXPECT_NEAR(fix.timestamp, environment->clock().now(), 2);
    manager.stopUpdatingLocation();
    // The count is taken after the stop, then the loop runs 1.5 seconds on a condition that never
    // holds. A delivery still going on would change the size.
    const auto delivered = recorder->updates.size();
    runUntil([] { return false; }, 1.5);
    EXPECT_EQ(recorder->updates.size(), delivered);
}

TEST_F(GtkLocationTest, geocodeGlibAsksTheSandboxsNominatimEndpoint) {
    sandbox::CarrierSandbox carrier;
    const std::string reverse = carrier.settings().at("reverseGeocodingURL").get<std::string>();
    // The 8 characters cut off are "/reverse", so an address ending in /nominatim/reverse/ gives
    // one ending in /nominatim. The added slash checks that a trailing one is tolerated.
    EXPECT_EQ(platform::gtk::GeocodeGlibGeocoder::baseAddressOf(reverse + "/"), reverse.substr(0, reverse.size() - 8));
    platform::gtk::GeocodeGlibGeocoder geocoder(reverse, environment->mainQueue());
    const struct {
        double latitude, longitude;
        std::optional<std::string> country;
        long error;
    } cases[] = {
        {59.9139, 10.7522, "NO", 0}, {55.6761, 12.5683, "DK", 0}, {59.3293, 18.0686, "SE", 0}, {40, -40, std::nullopt, 8}};
    for (const auto& c : cases) {
        bool done = false;
        std::optional<std::string> country;
        long error = 0;
        // The callback writes to this turn's locals by reference, so the wait below must see done
        // before the next turn begins. An error left at 0 means that no failure was passed.
        geocoder.reverseGeocode({{c.latitude, c.longitude}, 10, 0}, [&](const auto& placemarks, const auto& failure) {
            done = true;
            if (!placemarks.empty()) country = placemarks.front().isoCountryCode;
            if (failure) error = failure->code;
        });
        ASSERT_TRUE(runUntil([&] { return done; }, 20)) << c.latitude;
        EXPECT_EQ(country, c.country) << c.latitude;
        EXPECT_EQ(error, c.error) << c.latitude;
    }
    // Shows that the answers were fetched from the sandbox and not from another server.
    EXPECT_FALSE(carrier.requests("/nominatim/reverse").empty());
}

}  // namespace
