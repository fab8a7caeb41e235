/*
 * Literal HTML goes through a chain of small readers: HtmlText decodes character references,
 * htmlTitle finds the page title, and HtmlForm::firstIn turns the first form into a method, an
 * absolute action and an ordered list of fields. The later tests take a form onward, with fill
 * putting in values and request building the submission. Markup is read leniently, so broken input
 * yields what was read up to that point instead of an error. The parameterized suites each pair an
 * input with its expected result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/web/HtmlForm.h"
#include "platform/web/HtmlText.h"
#include "platform/web/HtmlTitle.h"

namespace platform {
namespace {

using ::testing::ElementsAre;
using Field = std::pair<std::string, std::string>;

// The directory and the query are there to make resolution visible: "submit" must become
// /id/submit, and an action of its own must not inherit x=1.
constexpr const char* page = "http://127.0.0.1:8080/id/login.html?x=1";

struct DecodeCase {
    const char* text;
    const char* decoded;
};

// GoogleTest finds this overload through the parameter's namespace and uses it to show the case;
// PrintToString quotes and escapes the text, which keeps control characters readable.
void PrintTo(const DecodeCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.text)); }

class HtmlTextDecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(HtmlTextDecodeTest, knownReferencesAreReplacedAndAnythingElseIsKept) {
    EXPECT_EQ(HtmlText::decode(GetParam().text), GetParam().decoded);
}

// Zero, a surrogate and numbers past the last code point (0x110000, which is 1114112 in decimal)
// each become U+FFFD, while a number of twenty digits is left as written. Unknown names,
// references without a semicolon and ones without valid digits also stay as they are.
INSTANTIATE_TEST_SUITE_P(
    References, HtmlTextDecodeTest,
    ::testing::Values(DecodeCase{"a &amp; b", "a & b"}, DecodeCase{"&lt;p&gt;", "<p>"},
                      DecodeCase{"&quot;&apos;&#39;&#x27;&#X27;", "\"''''"}, DecodeCase{"&nbsp;", "\xC2\xA0"},
                      DecodeCase{"&#248;&#x1F600;", "\xC3\xB8\xF0\x9F\x98\x80"},
                      DecodeCase{"&#0;&#xD800;&#x110000;&#1114112;",
                                 "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
                      DecodeCase{"&#99999999999999999999;", "&#99999999999999999999;"},
                      DecodeCase{"&bogus; &amp &#; &#x; &#12a;", "&bogus; &amp &#; &#x; &#12a;"},
                      DecodeCase{"&", "&"}, DecodeCase{"", ""}));

struct TitleCase {
    const char* html;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* out) { *out << ::testing::PrintToString(std::string(c.html)); }

class HtmlTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(HtmlTitleTest, theFirstRealTitleElementNamesThePage) { EXPECT_EQ(htmlTitle(GetParam().html), GetParam().title); }

// Runs of white space shrink to one space and the ends are trimmed. Titles inside comments and
// scripts do not count, an unterminated title runs to the end of the text, and a page without one
// gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    Pages, HtmlTitleTest,
    ::testing::Values(TitleCase{"<html><head><title>  Mine \n  pakker </title></head></html>", "Mine pakker"},
                      TitleCase{"<TITLE>Sendt &amp; mottatt</TITLE>", "Sendt & mottatt"},
                      TitleCase{"<!-- <title>no</title> --><title>yes</title>", "yes"},
                      TitleCase{"<script>var t = '<title>no</title>';</script><title>yes</title>", "yes"},
                      TitleCase{"<title>unterminated", "unterminated"}, TitleCase{"<p>no title</p>", ""},
                      TitleCase{"", ""}, TitleCase{"<", ""}, TitleCase{"<title", ""}));

TEST(HtmlFormTest, theFirstFormGivesItsActionMethodAndFieldsInOrder) {
    const auto form = HtmlForm::firstIn(R"(
        <form id="search" action="/search"><input name="q"></form>
        <form method="POST" action="/second"><input name="ignored"></form>)",
                                        page);
    // Later forms are not looked at, a form without a method gets GET, and an input without a
    // value attribute gives an empty one.
    ASSERT_TRUE(form);
    EXPECT_EQ(form->method, "GET");
    EXPECT_EQ(form->action, "http://127.0.0.1:8080/search");
    EXPECT_THAT(form->fields, ElementsAre(Field{"q", ""}));
}

TEST(HtmlFormTest, fieldsFollowWhatABrowserSends) {
    // The markup mixes unquoted, single-quoted and double-quoted attributes, upper-case types and
    // options without end tags, all of which must be understood. The newline straight after the
    // textarea tag is not part of its value.
    const auto form = HtmlForm::firstIn(R"(<form method=post action='submit'>
        <input type=hidden name=state value=42>
        <input name="user" value="a&amp;b">
        <input name="off" disabled value="x">
        <input type="checkbox" name="unchecked">
        <input type="CHECKBOX" name="box" checked>
        <input type="radio" name="choice" value="b" checked>
        <input type="submit" name="go" value="Go"><input type="image" name="img">
        <input type="file" name="upload"><input value="no name">
        <textarea name="note">
line &lt;1&gt;</textarea>
        <select name="country"><option value="no">Norge<option value="dk" selected>Danmark</select>
        <select name="first"><option>  Første   valg </option><option>To</option></select>
        <select name="many" multiple><option value="1" selected><option value="2"><option value="3" selected></select>
        <button name="b">B</button>
    </form>)",
                                        page);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->method, "POST");
    EXPECT_EQ(form->action, "http://127.0.0.1:8080/id/submit");
    // Disabled, unchecked, nameless, file, submit, image and button controls are left out. A
    // checked box without a value sends "on", a single select without a selected option sends its
    // first one, an option without a value attribute sends its text with white space collapsed,
    // and a multiple select adds one field per selected option, here 1 and 3.
    EXPECT_THAT(form->fields, ElementsAre(Field{"state", "42"}, Field{"user", "a&b"}, Field{"box", "on"},
                                          Field{"choice", "b"}, Field{"note", "line <1>"},
                                          Field{"country", "dk"}, Field{"first", "Første valg"},
                                          Field{"many", "1"}, Field{"many", "3"}));
}

struct ActionCase {
    const char* form;
    const char* documentURL;
    const char* action;
};

void PrintTo(const ActionCase& c, std::ostream* out) {
    *out << ::testing::PrintToString(std::string(c.form) + " at " + c.documentURL);
}

class HtmlFormActionTest : public ::testing::TestWithParam<ActionCase> {};

TEST_P(HtmlFormActionTest, theActionResolvesAgainstThePage) {
    const auto form = HtmlForm::firstIn(GetParam().form, GetParam().documentURL);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->action, GetParam().action);
}

// A missing or blank action means the page itself with its query, while "?y=2" replaces only the
// query. Against about:blank a relative action cannot be resolved and comes out empty, which
// request then refuses to submit; an absolute one needs no base.
INSTANTIATE_TEST_SUITE_P(
    Actions, HtmlFormActionTest,
    ::testing::Values(ActionCase{"<form>", page, page}, ActionCase{"<form action=\"  \">", page, page},
                      ActionCase{"<form action=\"?y=2\">", page, "http://127.0.0.1:8080/id/login.html?y=2"},
                      ActionCase{"<form action=\"../up\">", page, "http://127.0.0.1:8080/up"},
                      ActionCase{"<form action=\"https://other.example/x\">", page, "https://other.example/x"},
                      ActionCase{"<form action=\"/relative\">", "about:blank", ""},
                      ActionCase{"<form action=\"http://127.0.0.1/abs\">", "about:blank", "http://127.0.0.1/abs"}));

TEST(HtmlFormTest, aPageWithoutAFormOutsideCommentsAndScriptsHasNone) {
    EXPECT_FALSE(HtmlForm::firstIn("<p>no form</p>", page));
    EXPECT_FALSE(HtmlForm::firstIn("<!-- <form action=x> -->", page));
    EXPECT_FALSE(HtmlForm::firstIn("<script>document.write('<form>')</script>", page));
    // A stray end tag opens nothing, and a tag name must match in full, so "formx" is no form.
    EXPECT_FALSE(HtmlForm::firstIn("</form><formx>", page));
    EXPECT_FALSE(HtmlForm::firstIn("", page));
}

TEST(HtmlFormTest, brokenMarkupEndsTheScanWithWhatWasRead) {
    // The last value has no closing quote, so it runs to the end of the text and its field is
    // still kept.
    const auto form = HtmlForm::firstIn("<form action=/a><input name=a value=1><input name=\"b\" value=\"unterminated", page);
    ASSERT_TRUE(form);
    EXPECT_THAT(form->fields, ElementsAre(Field{"a", "1"}, Field{"b", "unterminated"}));
}

TEST(HtmlFormTest, aFormEndingInsideASelectTakesNoLaterFields) {
    // The form's end tag closes the open select and option as well: option 1 is kept, and the
    // input after it belongs to no form.
    const auto form = HtmlForm::firstIn("<form><select name=s><option>1</form><input name=after>", page);
    ASSERT_TRUE(form);
    EXPECT_THAT(form->fields, ElementsAre(Field{"s", "1"}));
}

TEST(HtmlFormTest, fillingSetsTheFirstFieldOfANameAndAddsMissingOnes) {
    HtmlForm form;
    form.action = "http://127.0.0.1/a";
    form.fields = {{"user", ""}, {"tag", "1"}, {"tag", "2"}};
    // Existing fields keep their positions whatever order the values come in. Only the first "tag"
    // changes, from 1 to x, and the unknown "password" goes last.
    form.fill({{"tag", "x"}, {"password", "p"}, {"user", "demo"}});
    EXPECT_THAT(form.fields, ElementsAre(Field{"user", "demo"}, Field{"tag", "x"}, Field{"tag", "2"}, Field{"password", "p"}));
}

TEST(HtmlFormTest, aPostSubmissionSendsAFormEncodedBody) {
    HtmlForm form{"POST", "http://127.0.0.1/login?keep=1", {{"user", "kari nordmann"}, {"pw", "a&b=c"}}};
    const auto request = form.request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "POST");
    EXPECT_EQ(request->url, "http://127.0.0.1/login?keep=1");
    // A space is sent as %20 rather than a plus sign, and the & and = inside a value are escaped
    // so that they cannot split the pairs. The query in the action stays in the URL.
    EXPECT_EQ(request->body, "user=kari%20nordmann&pw=a%26b%3Dc");
    EXPECT_EQ(request->headers.value("Content-Type"), "application/x-www-form-urlencoded");
}

TEST(HtmlFormTest, aGetSubmissionReplacesTheQueryAndDropsTheFragment) {
    HtmlForm form{"GET", "http://127.0.0.1/find?old=1#top", {{"q", "7000 1"}}};
    const auto request = form.request();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, "GET");
    // The fields take the place of old=1 instead of being added to it, and #top is dropped because
    // a fragment is not sent to a server.
    EXPECT_EQ(request->url, "http://127.0.0.1/find?q=7000%201");
    EXPECT_TRUE(request->body.empty());
}

TEST(HtmlFormTest, aFormWithoutAnActionCannotBeSubmitted) {
    HtmlForm form{"POST", "", {{"a", "1"}}};
    EXPECT_FALSE(form.request());
}

}  // namespace
}  // namespace platform
