/*
 * Turns recorded HTTP requests into JSON descriptions and checks that secret values come out as
 * "***" while their names and the other values stay readable. Each table row builds a request
 * through one helper, describes it and compares a single member of the result, so a row covers one
 * place a secret can travel in.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RequestDescription.h"
#include "sandbox/RecordedRequest.h"

namespace {

using nlohmann::json;

// The raw query and the parsed list are given separately and nothing here derives one from the
// other, so a row that needs both must keep them in step.
sandbox::RecordedRequest request(std::string rawQuery, sandbox::NameValueList query, sandbox::NameValueList headers, std::string body) {
    sandbox::RecordedRequest made;
    made.method = "POST";
    made.path = "/id/oauth/token";
    made.rawQuery = std::move(rawQuery);
    made.query = std::move(query);
    made.headers = std::move(headers);
    made.body = std::move(body);
    return made;
}

TEST(RequestDescription, secretsAreMaskedWhereverTheyTravel) {
    // The content type decides how a body is shown: a form becomes an object, JSON is masked at
    // any depth shown here, and plain text or JSON that fails to parse stays as text. An empty
    // body becomes null. A secret name whose value is null keeps the null, as idToken does.
    const struct {
        sandbox::RecordedRequest given;
        const char* member;
        json expected;
    } cases[] = {
        {request("", {}, {{"Content-Type", "application/x-www-form-urlencoded"}},
                 "grant_type=password&username=demo&password=d%20emo&client_secret=s3&refresh_token=r"),
         "body", {{"grant_type", "password"}, {"username", "demo"}, {"password", "***"}, {"client_secret", "***"}, {"refresh_token", "***"}}},
        {request("searchForText=Sj%C3%B8gata&access_token=abc&x", {{"searchForText", "Sjøgata"}, {"access_token", "abc"}, {"x", ""}}, {}, ""),
         "rawQuery", "searchForText=Sj%C3%B8gata&access_token=***&x"},
        {request("searchForText=Sj%C3%B8gata&access_token=abc", {{"searchForText", "Sjøgata"}, {"access_token", "abc"}}, {}, ""),
         "query", {{"searchForText", "Sjøgata"}, {"access_token", "***"}}},
        {request("", {}, {{"authorization", "Bearer abc"}, {"Cookie", "s=1"}, {"Accept", "application/json"}}, ""),
         "headers", {{"authorization", "***"}, {"Cookie", "***"}, {"Accept", "application/json"}}},
        {request("", {}, {{"Content-Type", "application/json; charset=utf-8"}}, R"({"deviceToken":"d","user":{"password":"p"},"n":[{"idToken":null}]})"),
         "body", json::parse(R"({"deviceToken":"***","user":{"password":"***"},"n":[{"idToken":null}]})")},
        {request("", {}, {{"Content-Type", "text/plain"}}, "plain text"), "body", "plain text"},
        {request("", {}, {{"Content-Type", "application/json"}}, "{not json"), "body", "{not json"},
        {request("", {}, {}, ""), "body", nullptr},
    };
    for (const auto& c : cases) {
        const json described = sim::describeRequest(c.given);
        EXPECT_EQ(described[c.member], c.expected) << described.dump();
    }
}

// The raw text is still present, as an empty string, when the parsed member is left out.
TEST(RequestDescription, aRequestWithoutQueryHasNoQueryMember) {
    const json described = sim::describeRequest(request("", {}, {}, ""));
    EXPECT_FALSE(described.contains("query"));
    EXPECT_EQ(described["rawQuery"], "");
    EXPECT_EQ(described["method"], "POST");
}

}  // namespace
