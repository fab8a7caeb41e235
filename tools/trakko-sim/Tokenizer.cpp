/*
 * Cuts a line into words in one pass, with bracket depth and string state deciding whether a blank
 * separates words or belongs to one. That state is never reset, so splitWords builds a new scanner
 * for each line.
 */
#include "Tokenizer.h"

#include <cctype>

#include "platform/AsciiCharacter.h"
#include "ScriptError.h"

namespace sim {
namespace {

bool isBlank(char c) { return platform::isAsciiSpace(c); }

// Walks the line word by word, keeping the bracket depth and string state.
class WordScanner {
public:
    explicit WordScanner(std::string_view line) : line_(line) {}

    std::vector<std::string> words() {
        std::vector<std::string> result;
        std::string word;
        for (std::size_t i = 0; i < line_.size(); ++i) {
            const char c = line_[i];
            if (outside() && isBlank(c)) {
                flush(word, result);
                continue;
            }
            // Only an empty word lets "#" start a comment: "a#b # c" gives the single word "a#b".
            if (outside() && word.empty() && c == '#') break;
            take(c);
            word += c;
        }
        // Checked before the depth, so an open string inside an open bracket is reported as the
        // string.
        if (inString_) throw ScriptError("unterminated string");
        if (depth_ != 0) throw ScriptError("unbalanced brackets");
        flush(word, result);
        return result;
    }

private:
    bool outside() const { return depth_ == 0 && !inString_; }

    // Brackets inside a string leave the depth alone, and a backslash there shields the next
    // character, so \" does not close the string. Quotes and backslashes stay in the word.
    void take(char c) {
        if (inString_) {
            if (escaped_) {
                escaped_ = false;
            } else if (c == '\\') {
                escaped_ = true;
            } else if (c == '"') {
                inString_ = false;
            }
            return;
        }
        if (c == '"') {
            inString_ = true;
        } else if (c == '{' || c == '[') {
            ++depth_;
        } else if (c == '}' || c == ']') {
            if (depth_ == 0) throw ScriptError("unbalanced brackets");
            --depth_;
        }
    }

    // Skipping empty words makes a run of blanks count as one. The clear is needed because a
    // moved-from string has no specified content.
    static void flush(std::string& word, std::vector<std::string>& words) {
        if (!word.empty()) words.push_back(std::move(word));
        word.clear();
    }

    std::string_view line_;
    int depth_ = 0;
    bool inString_ = false;
    bool escaped_ = false;
};

}  // namespace

std::vector<std::string> splitWords(std::string_view line) { return WordScanner(line).words(); }

}  // namespace sim
