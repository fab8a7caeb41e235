#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The order of people's names in the Norwegian alphabet (A–Z, then Æ, Ø, Å; Ä with Æ, Ö with
// Ø), whatever the process's locale: letter case does not count, accents only after the
// letters. Sort keys compare with the ordinary string comparison. One instance per thread.
class NameCollation {
public:
    NameCollation();
    ~NameCollation();
    NameCollation(const NameCollation&) = delete;
    NameCollation& operator=(const NameCollation&) = delete;

    // The key of UTF-8 text; text that is not UTF-8 sorts by its case-folded bytes.
    std::string sortKey(std::string_view text) const;

private:
    struct Collator;
    std::unique_ptr<Collator> collator_;
};

}  // namespace platform
