/*
 * Exercises the OAuth token endpoint through full logins: exchanging codes, refreshing tokens, and
 * refusing wrong clients, grants and tokens. Most tests sign in through the client helper, send
 * one request that should work or fail, and compare the status and the error_type of the JSON
 * body. Several end with a valid request, to show that a refused try did not use up the code or
 * token. Expiry is reached by changing the sandbox's clock offset or token lifetime, so no test
 * has to wait.
 */
#include "IdTokenCheck.h"
#include "SandboxTest.h"

namespace sandbox_test {
namespace {

using TokenEndpointTest = SandboxTest;

// A body without error_type gives an empty string, so the comparison in the test fails instead of
// throwing.
std::string errorTypeOf(const httplib::Result& result) {
    return jsonOf(result).value("error_type", "");
}

TEST_F(TokenEndpointTest, codeExchangeAnswersTokensWithAnIdTokenSignedWithTheClientSecret) {
    // The third argument is the nonce, which must come back unchanged in the ID token's claims
    // below.
    const Tokens tokens = client.signIn("demo", "main", "31337");
    EXPECT_FALSE(tokens.accessToken.empty());
    EXPECT_FALSE(tokens.refreshToken.empty());
    EXPECT_EQ(tokens.answer.value("token_type", ""), "bearer");
    EXPECT_EQ(tokens.answer.value("expires_in", 0), 3600);
    const ClientPair main = clientOf(carrier, "main");
    const auto idToken = checkIdToken(tokens.idToken, main.secret);
    // Has to stop the test here, since the lines below dereference the result.
    ASSERT_TRUE(idToken);
    EXPECT_TRUE(idToken->signatureMatches);
    EXPECT_EQ(idToken->header.value("alg", ""), "HS256");
    EXPECT_EQ(idToken->claims.value("aud", ""), main.id);
    EXPECT_EQ(idToken->claims.value("nonce", ""), "31337");
    EXPECT_EQ(idToken->claims.value("sub", ""), "demo");
}

TEST_F(TokenEndpointTest, sisterBrandIdTokenIsForTheSisterClientAndSignedWithItsSecret) {
    const Tokens tokens = client.signIn("mette", "sister");
    const ClientPair sister = clientOf(carrier, "sister");
    const auto withSister = checkIdToken(tokens.idToken, sister.secret);
    // The same token is checked against both secrets. It can be read either way, and only the
    // signature result differs.
    const auto withMain = checkIdToken(tokens.idToken, clientOf(carrier, "main").secret);
    ASSERT_TRUE(withSister && withMain);
    EXPECT_TRUE(withSister->signatureMatches);
    EXPECT_FALSE(withMain->signatureMatches);
    EXPECT_EQ(withSister->claims.value("aud", ""), sister.id);
}

TEST_F(TokenEndpointTest, authorizationCodeCanBeExchangedOnlyOnce) {
    const LoginRedirect login = client.logIn("demo", "demo");
    EXPECT_EQ(client.exchangeCode(login.code, "1")->status, 200);
    // The repeat is identical to the first request, so only the spent code can explain the
    // refusal.
    const auto again = client.exchangeCode(login.code, "1");
    EXPECT_EQ(again->status, 400);
    EXPECT_EQ(errorTypeOf(again), "invalid_authorization_code");
}

TEST_F(TokenEndpointTest, authorizationCodeIsBoundToItsClientAndRedirectAddress) {
    const LoginRedirect forMain = client.logIn("demo", "demo");
    const auto otherClient = client.exchangeCode(forMain.code, "1", "sister");
    EXPECT_EQ(otherClient->status, 400);
    EXPECT_EQ(errorTypeOf(otherClient), "authorization_code_client_mismatch");

    // A fresh login gives this case its own code, so its result does not depend on what the
    // refused exchange above did to the first one.
    const LoginRedirect second = client.logIn("demo", "demo");
    const auto otherRedirect = client.exchangeCode(second.code, "1", "main", "http://localhost/x");
    EXPECT_EQ(otherRedirect->status, 400);
    EXPECT_EQ(errorTypeOf(otherRedirect), "redirect_uri_mismatch");
}

TEST_F(TokenEndpointTest, wrongClientCredentialsAreRefusedWithAJsonErrorBody) {
    const ClientPair main = clientOf(carrier, "main");
    const ClientPair sister = clientOf(carrier, "sister");
    // In order: no header, a wrong secret, the other client's secret, text that is not Base64, and
    // the right secret under the wrong scheme.
    const httplib::Headers cases[] = {
        {},
        {{"Authorization", basicAuthorization(main.id, "wrong")}},
        {{"Authorization", basicAuthorization(main.id, sister.secret)}},
        {{"Authorization", "Basic %%%not-base64"}},
        {{"Authorization", "Bearer " + main.secret}},
    };
    // All five refused tries use this one code. If any of them consumed it, the closing exchange
    // would not answer 200.
    const LoginRedirect login = client.logIn("demo", "demo");
    for (const auto& headers : cases) {
        const auto answer = client.http().Post("/id/api/oauth/accesstoken", headers,
                                               formBody({{"grant_type", "authorization_code"},
                                                         {"code", login.code},
                                                         {"redirect_uri", "http://localhost"}}),
                                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 401);
        const auto body = jsonOf(answer);
        EXPECT_EQ(body.value("error", ""), "invalid_client");
        EXPECT_EQ(body.value("status", ""), "unauthorized");
    }
    EXPECT_EQ(client.exchangeCode(login.code, "1")->status, 200) << "refused tries keep the code";
}

TEST_F(TokenEndpointTest, unsupportedGrantTypeIsRefused) {
    // The client credentials are right, so the 400 comes from the grant type and not from client
    // authentication.
    const ClientPair main = clientOf(carrier, "main");
    const auto answer = client.http().Post(
        "/id/api/oauth/accesstoken", {{"Authorization", basicAuthorization(main.id, main.secret)}},
        formBody({{"grant_type", "password"}}), "application/x-www-form-urlencoded");
    EXPECT_EQ(answer->status, 400);
    EXPECT_EQ(errorTypeOf(answer), "unsupported_grant_type");
}

TEST_F(TokenEndpointTest, refreshRotatesTheRefreshTokenAndRefusesTheOldOneAfterwards) {
    const Tokens first = client.signIn();
    const auto refreshed = client.refresh(first.refreshToken);
    ASSERT_EQ(refreshed->status, 200);
    const auto answer = jsonOf(refreshed);
    const std::string second = answer.value("refresh_token", "");
    EXPECT_FALSE(second.empty());
    EXPECT_NE(second, first.refreshToken);
    EXPECT_NE(answer.value("access_token", ""), first.accessToken);
    // Clients must therefore hold on to the ID token from the login when they store the refreshed
    // tokens.
    EXPECT_FALSE(answer.contains("id_token")) << "a refresh keeps the identity token of the login";

    const auto reused = client.refresh(first.refreshToken);
    EXPECT_EQ(reused->status, 401);
    EXPECT_EQ(errorTypeOf(reused), "refresh_token_already_used");
    // Presenting the used token does not revoke its successor: the second token still works after
    // the refused reuse.
    EXPECT_EQ(client.refresh(second)->status, 200);
}

TEST_F(TokenEndpointTest, refreshTokenOfOneBrandIsUnknownToTheOther) {
    const Tokens main = client.signIn("demo", "main");
    const auto answer = client.refresh(main.refreshToken, "sister");
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(errorTypeOf(answer), "invalid_refresh_token");
    // The same token still works for its own client, so the foreign try neither spent nor revoked
    // it.
    EXPECT_EQ(client.refresh(main.refreshToken, "main")->status, 200);
}

// Walks through the reasons in an order that keeps them apart: revocation first, then expiry by
// moving the clock, then values that were never issued.
TEST_F(TokenEndpointTest, unusableRefreshTokensNameTheirReasonInErrorType) {
    const Tokens revoked = client.signIn("demo");
    const auto revocation =
        client.http().Post("/_sandbox/revoke", R"({"username": "demo"})", "application/json");
    // The count is one because demo has signed in once in this test.
    EXPECT_EQ(jsonOf(revocation).value("revoked", 0), 1);
    EXPECT_EQ(errorTypeOf(client.refresh(revoked.refreshToken)), "refresh_token_revoked");

    const Tokens expired = client.signIn("mette");
    // The offset applies to the whole sandbox and stays set. The two unknown tokens below are
    // still reported as invalid, not as expired.
    carrier.setClockOffset(std::chrono::hours(24 * 31));
    EXPECT_EQ(errorTypeOf(client.refresh(expired.refreshToken)), "expired_refresh_token");
    EXPECT_EQ(errorTypeOf(client.refresh("no-such-token")), "invalid_refresh_token");
    EXPECT_EQ(errorTypeOf(client.refresh("")), "invalid_refresh_token");
}

TEST_F(TokenEndpointTest, tokensIssuedWithLifetimeZeroAreExpiredAtOnce) {
    carrier.setTokenLifetime(std::chrono::seconds(0));
    const Tokens tokens = client.signIn();
    // The default is -1 because 0 is the expected value, and a missing field must not pass as one.
    EXPECT_EQ(tokens.answer.value("expires_in", -1), 0);
    const auto profile = client.getWithBearer("/id/api/profile", tokens.accessToken);
    EXPECT_EQ(profile->status, 401);
    EXPECT_EQ(errorTypeOf(profile), "expired_access_token");

    // Restored before the refresh, because the new access token would otherwise expire at once as
    // well. The refresh token itself was issued under lifetime zero and still works, so that
    // setting does not end it.
    carrier.setTokenLifetime(std::chrono::seconds(3600));
    const auto refreshed = jsonOf(client.refresh(tokens.refreshToken));
    EXPECT_EQ(client.getWithBearer("/id/api/profile", refreshed.value("access_token", ""))->status,
              200);
}

TEST_F(TokenEndpointTest, movingTheClockPastTheLifetimeExpiresAccessTokens) {
    const Tokens tokens = client.signIn();
    EXPECT_EQ(client.getWithBearer("/id/api/profile", tokens.accessToken)->status, 200);
    // The offset equals the lifetime exactly. A token issued at second t is checked at t + 3600 or
    // just after, and that already counts as expired.
    carrier.setClockOffset(std::chrono::seconds(3600));
    EXPECT_EQ(errorTypeOf(client.getWithBearer("/id/api/profile", tokens.accessToken)),
              "expired_access_token");
}

}  // namespace
}  // namespace sandbox_test
