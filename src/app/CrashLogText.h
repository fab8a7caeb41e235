#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The log text attached to a crash report.
namespace CrashLogText {

// The non-empty files' contents, in the given order (oldest first), as UTF-8; bytes that are
// not UTF-8 become U+FFFD.
std::string joinFiles(const std::vector<std::filesystem::path>& files);
// A text of more than maxSize characters gives the maxSize characters that end one before its
// last character; a shorter one is returned whole. Characters are Unicode code points.
std::string cut(const std::string& text, int maxSize);

}  // namespace CrashLogText
