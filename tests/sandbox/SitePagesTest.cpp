/*
 * Serves a small site from a temporary folder and checks which file answers each path, which
 * status it gets and what state is written into it. Each page carries a marker that the sandbox
 * replaces with JSON about the user, parcels, query and settings; stateOf reads that JSON back.
 * The body text tells the pages apart, so a test can see which file was used. Tests that need a
 * signed-in visitor get a cookie from the fixture's session() and send it with each request.
 */
#include <filesystem>
#include <fstream>
#include <string_view>

#include <gtest/gtest.h>

#include "SandboxClient.h"
#include "support/TempDir.h"

namespace sandbox_test {
namespace {

// The marker is a comment before null, so the script is also valid when a page is opened without
// the sandbox.
constexpr const char* kStateScript =
    "<script>window.SANDBOX_STATE = /*SANDBOX_STATE*/null;</script>";

void write(const std::filesystem::path& file, const std::string& content) {
    // An output stream doesn't create folders, so they have to exist first.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << content;
}

std::string page(const std::string& name) {
    return std::string("<!DOCTYPE html><html><head>") + kStateScript + "</head><body>" + name +
           "</body></html>";
}

// A site folder of its own, with pages that carry the state marker.
struct SitePagesTest : ::testing::Test {
    // Members are initialised from top to bottom: the folder, the site path, the files, the
    // sandbox that serves them and then the client. Reordering them would use a member before it
    // is set.
    testing_support::TempDir folder;
    std::filesystem::path site = folder.path() / "site";
    // Exists only to run the writes between the site path and the sandbox; its value isn't read.
    bool written = [this] {
        write(site / "sporing/receive.html", page("mottak"));
        write(site / "sporing/receive/packages/_package.html", page("mottatt pakke"));
        write(site / "sporing/sent/packages/_package.html", page("sendt pakke"));
        write(site / "sporing/receive/search.html", page("søk"));
        write(site / "sporing/sende/index.html", page("sende"));
        write(site / "id/profile.html", page("profil"));
        write(site / "static/jockey.js", "window.Jockey = {};\n");
        write(site / "_secret.html", page("hemmelig"));
        write(site / "sporing/_partial.html", page("del"));
        write(site / ".hidden", "skjult");
        // Lies beside the site folder, not in it, as the target for paths that try to leave the
        // site.
        write(folder.path() / "outside.html", page("utenfor"));
        return true;
    }();
    sandbox::CarrierSandbox carrier{[this] {
        sandbox::SandboxOptions options;
        options.siteDir = site;
        return options;
    }()};
    SandboxClient client{carrier};

    // Signs in anew on each call, so tests that make several requests keep the value.
    std::string session() { return client.startSession(client.signIn("demo").accessToken); }
};

// Found by text, not std::regex, whose recursion overflows the stack on a signed-in page's
// long state under the sanitizers.
nlohmann::json stateOf(const httplib::Result& result) {
    static constexpr std::string_view kStart = "window.SANDBOX_STATE = ";
    if (!result) return nullptr;
    const auto start = result->body.find(kStart);
    // A missing start is passed on as a missing end, so the one check below covers both.
    const auto end = start == std::string::npos ? start : result->body.find(";</script>", start);
    if (end == std::string::npos) return nullptr;
    const auto from = start + kStart.size();
    // The first ";</script>" is the real end because '<' is written escaped inside the state. A
    // marker left unreplaced doesn't parse, since comments aren't accepted, and gives a discarded
    // value that is not an object.
    return nlohmann::json::parse(result->body.substr(from, end - from), nullptr, false);
}

TEST_F(SitePagesTest, filesAreServedAtTheirPathBelowTheSiteFolder) {
    const auto script = client.http().Get("/static/jockey.js");
    ASSERT_TRUE(script);
    EXPECT_EQ(script->status, 200);
    EXPECT_EQ(script->body, "window.Jockey = {};\n");
    // Compares only the beginning, so a charset may follow the type.
    EXPECT_EQ(script->get_header_value("Content-Type").rfind("text/javascript", 0), 0u);
    const auto receive = client.http().Get("/sporing/receive.html");
    EXPECT_EQ(receive->status, 200);
    EXPECT_NE(receive->body.find("mottak"), std::string::npos);
}

TEST_F(SitePagesTest, signedOutPagesCarryAStateWithoutUserOrParcels) {
    const auto state = stateOf(client.http().Get("/sporing/receive.html?a=1&b=x%20y"));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["signedIn"], false);
    EXPECT_TRUE(state["user"].is_null());
    EXPECT_TRUE(state["parcel"].is_null());
    // Both lists are present and empty, so page scripts can walk them without checking for null.
    EXPECT_EQ(state["parcels"], (nlohmann::json{{"receive", nlohmann::json::array()},
                                                {"sent", nlohmann::json::array()}}));
    // The query arrives decoded: "x%20y" becomes "x y".
    EXPECT_EQ(state["query"], (nlohmann::json{{"a", "1"}, {"b", "x y"}}));
    for (const char* key :
         {"trakkoURL", "ravnorIDURL", "profileURL", "sendingURL", "pickupPointURL"}) {
        EXPECT_EQ(state["settings"][key], carrier.settings()[key]) << key;
    }
}

TEST_F(SitePagesTest, signedInPagesCarryTheUserAndTheirParcels) {
    const auto state = stateOf(client.getWithCookie("/sporing/receive.html", session()));
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["signedIn"], true);
    // Compares the whole object, so an added member, such as a password, fails the test too.
    EXPECT_EQ(state["user"], (nlohmann::json{{"username", "demo"},
                                             {"name", "Kari Nordmann"},
                                             {"email", "kari.nordmann@example.no"},
                                             {"phone", "+4791234567"},
                                             {"phoneCode", "+47"},
                                             {"country", "NO"}}));
    EXPECT_EQ(state["parcels"]["receive"].size(), 7u);
    EXPECT_EQ(state["parcels"]["sent"].size(), 3u);
    for (const auto& parcel : state["parcels"]["receive"]) {
        for (const char* key : {"id", "direction", "sender", "recipient", "status", "statusText",
                                "expected", "events", "pickupPoint", "weightKg"}) {
            // Only the presence of the key is checked, since some values may be null, such as the
            // pickup point of a parcel in transit.
            EXPECT_TRUE(parcel.contains(key)) << key;
        }
        EXPECT_EQ(parcel["direction"], "receive");
    }
}

TEST_F(SitePagesTest, stateInjectionWritesEveryLessThanSignEscaped) {
    const auto answer = client.http().Get(
        "/sporing/receive.html?q=%3C%2Fscript%3E%3Cscript%3Ealert(1)%3C%2Fscript%3E");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->body.find("</script><script>alert"), std::string::npos);
    EXPECT_NE(answer->body.find("\\u003c/script>"), std::string::npos);
    EXPECT_EQ(stateOf(answer)["query"]["q"], "</script><script>alert(1)</script>");
}

// No file exists for a parcel number. The folder's "_package.html" is served in its place, so
// "receive" and "sent" each use their own template.
TEST_F(SitePagesTest, parcelPagesFillTheTemplateWithTheUsersParcel) {
    const std::string cookie = session();
    const auto received =
        client.getWithCookie("/sporing/receive/packages/70702005559876543.html", cookie);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->status, 200);
    EXPECT_NE(received->body.find("mottatt pakke"), std::string::npos);
    const auto parcel = stateOf(received)["parcel"];
    EXPECT_EQ(parcel["id"], "70702005559876543");
    EXPECT_EQ(parcel["status"], "ready_for_pickup");
    EXPECT_EQ(parcel["pickupPoint"]["countryCode"], "NO");
    EXPECT_FALSE(parcel["pickupPoint"]["unitNumber"].get<std::string>().empty());

    const auto sent = client.getWithCookie("/sporing/sent/packages/70702005553333333.html", cookie);
    EXPECT_EQ(sent->status, 200);
    EXPECT_NE(sent->body.find("sendt pakke"), std::string::npos);
    EXPECT_EQ(stateOf(sent)["parcel"]["direction"], "sent");
}

TEST_F(SitePagesTest, unknownParcelAnswers404WithTheTemplateAndNoParcel) {
    const std::string cookie = session();
    // The second and fourth numbers belong to demo parcels, but in the other direction, so the
    // folder in the path has to match the parcel as well.
    for (const char* path : {"/sporing/receive/packages/00000000000000000.html",
                             "/sporing/receive/packages/70702005553333333.html",
                             "/sporing/receive/packages/70702005560000011.html",
                             "/sporing/sent/packages/70702005559876543.html"}) {
        const auto answer = client.getWithCookie(path, cookie);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        // Both templates contain this word, so it shows that the 404 still uses the template.
        EXPECT_NE(answer->body.find("pakke"), std::string::npos) << path;
        EXPECT_TRUE(stateOf(answer)["parcel"].is_null()) << path;
    }
}

TEST_F(SitePagesTest, signedOutParcelPageHasNoParcelButKnowsTheNumber) {
    const auto known = client.http().Get("/sporing/receive/packages/70702005559876543.html");
    // The status tells a known number from an unknown one, while the parcel's details stay out of
    // a signed-out page.
    EXPECT_EQ(known->status, 200);
    EXPECT_TRUE(stateOf(known)["parcel"].is_null());
    EXPECT_EQ(client.http().Get("/sporing/receive/packages/123.html")->status, 404);
}

TEST_F(SitePagesTest, searchPageCarriesTheParcelOfTheTrackingNumberAsked) {
    const auto found =
        client.http().Get("/sporing/receive/search.html?q=cv%20123456789no&scan=true");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->status, 200);
    const auto state = stateOf(found);
    EXPECT_EQ(state["parcel"]["id"], "CV123456789NO");
    EXPECT_EQ(state["query"]["scan"], "true");
    const auto missing = client.http().Get("/sporing/receive/search.html?q=XX1");
    // A search without a hit is still a normal page, unlike an unknown parcel page, which answers
    // 404.
    EXPECT_EQ(missing->status, 200);
    EXPECT_TRUE(stateOf(missing)["parcel"].is_null());
}

TEST_F(SitePagesTest, foldersAndPathsWithoutExtensionFindTheirPage) {
    const struct {
        const char* path;
        const char* text;
    } cases[] = {{"/sporing/sende", "sende"},
                 {"/sporing/sende/", "sende"},
                 {"/sporing/sende/?forceAuth=true", "sende"},
                 {"/id/profile", "profil"}};
    for (const auto& c : cases) {
        const auto answer = client.http().Get(c.path);
        ASSERT_TRUE(answer) << c.path;
        EXPECT_EQ(answer->status, 200) << c.path;
        EXPECT_NE(answer->body.find(c.text), std::string::npos) << c.path;
        EXPECT_TRUE(stateOf(answer).is_object()) << c.path;
    }
}

TEST_F(SitePagesTest, nothingOutsideTheSiteNorAnyTemplateIsServed) {
    // The link itself lies inside the site, so checking the path's text alone would let it
    // through.
    std::filesystem::create_symlink(folder.path() / "outside.html", site / "static/link.html");
    for (const char* path :
         {"/../outside.html", "/%2e%2e/outside.html", "/sporing/..%2f..%2foutside.html",
          "/static/../../outside.html", "/_secret.html", "/sporing/_partial.html",
          "/sporing/receive/packages/_package.html", "/.hidden", "/static//jockey.js",
          "/static/link.html", "/static/jockey.js%00.html", "/static\\jockey.js"}) {
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 404) << path;
        EXPECT_EQ(answer->body.find("utenfor"), std::string::npos) << path;
        EXPECT_EQ(answer->body.find("hemmelig"), std::string::npos) << path;
    }
}

TEST_F(SitePagesTest, missingPagesUseTheSitesNotFoundPageWithItsState) {
    EXPECT_EQ(client.http().Get("/finnes/ikke.html")->status, 404);
    // Written while the sandbox is running, so the page has to be looked up on request and not
    // only at the start.
    write(site / "404.html", page("fant ikke"));
    const auto answer = client.http().Get("/finnes/ikke.html");
    EXPECT_EQ(answer->status, 404);
    EXPECT_NE(answer->body.find("fant ikke"), std::string::npos);
    EXPECT_TRUE(stateOf(answer).is_object());
}

// A client of the service gets an error it can parse, even though the site would answer a missing
// page with HTML.
TEST_F(SitePagesTest, unknownServicePathsAnswerJson) {
    const auto answer = client.http().Get("/sporing/api/receive/nothing.json");
    EXPECT_EQ(answer->status, 404);
    EXPECT_EQ(jsonOf(answer).value("error", ""), "not_found");
    EXPECT_EQ(client.http().Post("/sporing/anything", "x", "text/plain")->status, 404);
}

}  // namespace
}  // namespace sandbox_test

namespace sandbox_test {
namespace {

// The start tag of the page's <html> element.
std::string htmlTag(const httplib::Result& result) {
    if (!result) return {};
    const auto start = result->body.find("<html");
    // The + 1 keeps the closing '>': in "<html>" it stands 5 after the start, which gives a length
    // of 6.
    return start == std::string::npos ? std::string() : result->body.substr(start, result->body.find('>', start) - start + 1);
}

TEST_F(SitePagesTest, pagesAreDressedForTheApplicationAndBrandTheUserAgentNames) {
    const std::string browser = "Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/605.1.15";
    // The agent needs "Trakko/" in this exact case to count as the application; the brand name
    // alone changes nothing. The order matters, because the script request below picks the third
    // entry.
    const struct {
        std::string agent;
        std::string tag;
    } cases[] = {
        {browser, "<html>"},
        {browser + " Trakko/100 RavnorApp/RavnorApp", "<html class=\"in-app\">"},
        {browser + " Trakko/100 RavnorApp/VeskoApp", "<html class=\"in-app brand-vesko\">"},
        {"trakko/100", "<html>"},
        {browser + " VeskoApp/1", "<html>"},
    };
    for (const auto& c : cases) {
        const auto answer = client.http().Get("/sporing/receive.html", {{"User-Agent", c.agent}});
        EXPECT_EQ(htmlTag(answer), c.tag) << c.agent;
        EXPECT_NE(answer->body.find("mottak"), std::string::npos);
    }
    // Uses an agent that would add both classes to a page, so an unchanged body shows that scripts
    // are left alone.
    const auto script = client.http().Get("/static/jockey.js", {{"User-Agent", cases[2].agent}});
    EXPECT_EQ(script->body, "window.Jockey = {};\n") << "only HTML answers are dressed";
}

TEST_F(SitePagesTest, theSisterBrandsLoginIsInItsColoursInAndOutsideTheApplication) {
    const auto sister = clientOf(carrier, "sister");
    const std::string login = "/id/api/oauth/authorizations/new?response_type=code&client_id=" + sister.id +
                              "&redirect_uri=http://localhost&state=7";
    // Outside the application the client ID alone decides the brand.
    EXPECT_EQ(htmlTag(client.http().Get(login)), "<html lang=\"nb\" class=\"brand-vesko\">");
    // Here the client ID and the agent both name the brand, and the class must still appear only
    // once.
    EXPECT_EQ(htmlTag(client.http().Get(login, {{"User-Agent", "X Trakko/100 RavnorApp/VeskoApp"}})),
              "<html lang=\"nb\" class=\"in-app brand-vesko\">");
    const auto main = clientOf(carrier, "main");
    // The main brand adds no class of its own, so only the application's remains.
    EXPECT_EQ(htmlTag(client.http().Get("/id/api/oauth/authorizations/new?response_type=code&client_id=" + main.id +
                                        "&redirect_uri=http://localhost&state=7",
                                        {{"User-Agent", "X Trakko/100 RavnorApp/RavnorApp"}})),
              "<html lang=\"nb\" class=\"in-app\">");
}

}  // namespace
}  // namespace sandbox_test
