/*
 * Checks which pages of the sandbox ask for HTTP Basic authentication and which credential opens
 * them. The fixture tests read the user name and password from the sandbox's own settings, while
 * the last test starts a second sandbox with a chosen pair. Openness is tested as "not 401", so a
 * page may answer with another status and still count as open.
 */
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using TestEnvironmentAuthTest = SandboxTest;

const char* const kProtectedPaths[] = {"/sporing/sende/hjemlevering",
                                       "/sporing/sende/hjemlevering/bestill.html",
                                       "/sporing/sende/toll", "/sporing/sende/toll/skjema.html"};

TEST_F(TestEnvironmentAuthTest, protectedPagesChallengeForBasicAuthentication) {
    for (const char* path : kProtectedPaths) {
        const auto answer = client.http().Get(path);
        ASSERT_TRUE(answer) << path;
        EXPECT_EQ(answer->status, 401) << path;
        // rfind with position 0 can match only at index 0, so this is a "starts with" test that
        // leaves the realm text free.
        EXPECT_EQ(answer->get_header_value("WWW-Authenticate").rfind("Basic realm=", 0), 0u)
            << path;
    }
}

TEST_F(TestEnvironmentAuthTest, protectedPagesOpenOnlyWithTheTestCredential) {
    const auto& environment = carrier.settings()["testEnvironment"];
    const std::string user = environment["username"];
    const std::string password = environment["password"];
    for (const char* path : kProtectedPaths) {
        const auto wrong =
            client.http().Get(path, {{"Authorization", basicAuthorization(user, "nope")}});
        EXPECT_EQ(wrong->status, 401) << path;
        const auto right =
            client.http().Get(path, {{"Authorization", basicAuthorization(user, password)}});
        EXPECT_NE(right->status, 401) << path;
        // The same wrong password is sent by POST too, so the guard cannot depend on the method.
        const auto posted =
            client.http().Post(path, {{"Authorization", basicAuthorization(user, "nope")}}, "a=1",
                               "application/x-www-form-urlencoded");
        EXPECT_EQ(posted->status, 401) << path;
    }
}

TEST_F(TestEnvironmentAuthTest, otherPagesNeedNoCredential) {
    for (const char* path :
         {"/sporing/sende", "/sporing/receive.html", "/pickup/no/id/100001.json"}) {
        EXPECT_NE(client.http().Get(path)->status, 401) << path;
    }
}

// A plain TEST, because the credential has to be in the options before the sandbox is constructed.
TEST(TestEnvironmentCredentialTest, credentialIsASettingOfTheSandbox) {
    sandbox::SandboxOptions options;
    options.testCredential = {"qwerty", "asdfgh"};
    sandbox::CarrierSandbox carrier(options);
    SandboxClient client(carrier);
    EXPECT_EQ(carrier.settings()["testEnvironment"]["username"], "qwerty");
    const auto fragments = carrier.settings()["testEnvironment"]["protectedAddressFragments"];
    ASSERT_EQ(fragments.size(), 2u);
    EXPECT_NE(fragments[0].get<std::string>().find("/hjemlevering"), std::string::npos);
    EXPECT_NE(fragments[1].get<std::string>().find("/toll"), std::string::npos);
    // This path contains the second fragment, "/toll", and so falls under the protection.
    const char* path = "/sporing/sende/toll";
    EXPECT_NE(client.http()
                  .Get(path, {{"Authorization", basicAuthorization("qwerty", "asdfgh")}})
                  ->status,
              401);
    // A pair other than the configured one is still refused.
    EXPECT_EQ(client.http()
                  .Get(path, {{"Authorization", basicAuthorization("tester", "sandbx")}})
                  ->status,
              401);
}

}  // namespace
}  // namespace sandbox_test
