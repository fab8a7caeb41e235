/*
 * Runs the sandbox over HTTPS with a freshly written certificate and checks both sides of the
 * connection: a client that trusts the certificate gets answers, while an untrusting or plain HTTP
 * client gets none. It also checks that addresses and the session cookie reflect the use of TLS,
 * and that unusable certificate files stop construction.
 */
#include "SandboxClient.h"
#include "TestCertificate.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace sandbox_test {
namespace {

// Member order matters: the folder must exist before the files are written, and the files before
// the sandbox reads their paths. Destruction runs in reverse, so the sandbox goes before its
// folder.
struct TlsTest : ::testing::Test {
    testing_support::TempDir folder;
    TestCertificate files = writeTestCertificate(folder.path());
    sandbox::CarrierSandbox carrier{[this] {
        sandbox::SandboxOptions options;
        options.tls = sandbox::TlsFiles{files.certificate, files.privateKey};
        return options;
    }()};

    std::unique_ptr<httplib::SSLClient> trustingClient() {
        auto client = std::make_unique<httplib::SSLClient>("127.0.0.1", carrier.port());
        // A self-signed certificate is its own issuer, so the server's file also serves as the CA
        // file.
        client->set_ca_cert_path(files.certificate.c_str());
        client->enable_server_certificate_verification(true);
        return client;
    }
};

TEST_F(TlsTest, servesHttpsWithTheGivenCertificateAndSaysSoInItsSettings) {
    const auto answer = trustingClient()->Get("/_sandbox/settings");
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(carrier.baseURL(), "https://127.0.0.1:" + std::to_string(carrier.port()));
    EXPECT_EQ(carrier.settings().value("trakkoURL", "").rfind("https://127.0.0.1:", 0), 0u);
}

TEST_F(TlsTest, clientThatDoesNotTrustTheCertificateIsRefused) {
    httplib::SSLClient client("127.0.0.1", carrier.port());
    client.enable_server_certificate_verification(true);
    const auto answer = client.Get("/_sandbox/settings");
    EXPECT_FALSE(answer);
    // The error code tells a failed verification from, say, a refused connection, which would also
    // give an empty result.
    EXPECT_EQ(answer.error(), httplib::Error::SSLServerVerification);
}

TEST_F(TlsTest, plainHttpIsNotAnswered) {
    httplib::Client plain("127.0.0.1", carrier.port());
    EXPECT_FALSE(plain.Get("/_sandbox/settings"));
}

TEST_F(TlsTest, sessionCookieOverHttpsIsSecure) {
    const auto client = trustingClient();
    const std::string clientId = carrier.settings()["clients"]["main"]["clientID"];
    const auto form =
        client->Get("/id/api/oauth/authorizations/new?response_type=code&client_id=" + clientId +
                    "&redirect_uri=http://localhost&state=5");
    ASSERT_TRUE(form);
    Fields fields = hiddenFields(form->body);
    // The form's hidden fields have to be posted back together with the user's input.
    fields.insert(fields.end(), {{"username", "demo"}, {"password", "demo"}});
    const auto login = client->Post("/id/api/oauth/authorizations", formBody(fields),
                                    "application/x-www-form-urlencoded");
    ASSERT_TRUE(login);
    EXPECT_EQ(login->status, 302);
    EXPECT_NE(setCookieLine(login, "_ravnorid_session").find("; Secure"), std::string::npos);
}

TEST(TlsFilesTest, unusableCertificateFilesStopTheStartWithTheirName) {
    sandbox::SandboxOptions options;
    options.tls = sandbox::TlsFiles{"/nonexistent/cert.pem", "/nonexistent/key.pem"};
    try {
        sandbox::CarrierSandbox carrier(options);
        // Reached only if the constructor did not throw.
        FAIL() << "started without a certificate";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find("/nonexistent/cert.pem"), std::string::npos);
    }
}

}  // namespace
}  // namespace sandbox_test
