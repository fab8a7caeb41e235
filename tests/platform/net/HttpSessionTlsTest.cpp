#include "platform/net/HttpSession.h"

#include "HttpSessionFixture.h"
#include "SelfSignedCertificate.h"
#include "support/TempDir.h"

namespace platform {
namespace {

using testing_support::LoopbackServer;
using Request = HttpSession::Request;

// An HTTPS loopback server whose certificate no system authority signed.
class HttpSessionTlsTest : public HttpSessionFixture {
protected:
    testing_support::TempDir directory;
    std::unique_ptr<LoopbackServer> tlsServer;

    std::shared_ptr<Outcome> fetch(const std::string& subjectAltName, const std::string& extraCaFile) {
        auto files = SelfSignedCertificate::create(directory.path(), subjectAltName);
        tlsServer = std::make_unique<LoopbackServer>(
            LoopbackServer::Tls{files.certificateFile.string(), files.privateKeyFile.string()});
        tlsServer->get("/secure", LoopbackServer::json(200, {{"secure", true}}));
        tlsServer->start();
        makeSession({.baseAddress = tlsServer->url("/"),
                     .extraCaFile = extraCaFile == "own" ? files.certificateFile.string() : extraCaFile});
        auto outcome = sendForJson(Request::get("secure"));
        wait(outcome);
        return outcome;
    }

    void TearDown() override {
        session.reset();
        queue.settle(10);
        tlsServer.reset();
        HttpSessionFixture::TearDown();
    }
};

TEST_F(HttpSessionTlsTest, untrustedCertificateFailsWithATlsCode) {
    auto outcome = fetch("IP:127.0.0.1", "");
    ASSERT_TRUE(outcome->error);
    EXPECT_EQ(outcome->error->code, URLErrorCode::serverCertificateUntrusted);
    EXPECT_EQ(tlsServer->requestCount(), 0u);
}

TEST_F(HttpSessionTlsTest, extraTrustAnchorLetsTheRequestThrough) {
    auto outcome = fetch("IP:127.0.0.1", "own");
    ASSERT_FALSE(outcome->error) << outcome->error->failureReason;
    EXPECT_EQ(outcome->json["secure"], true);
    EXPECT_EQ(tlsServer->requestCount(), 1u);
}

TEST_F(HttpSessionTlsTest, trustedCertificateForAnotherHostNameStillFails) {
    auto outcome = fetch("DNS:carrier.example", "own");
    ASSERT_TRUE(outcome->error);
    EXPECT_TRUE(outcome->error->code == URLErrorCode::serverCertificateUntrusted ||
                outcome->error->code == URLErrorCode::secureConnectionFailed)
        << outcome->error->code << " " << outcome->error->failureReason;
    EXPECT_EQ(tlsServer->requestCount(), 0u);
}

}  // namespace
}  // namespace platform
