#include "platform/NameCollation.h"

#include <unicode/tblcoll.h>
#include <unicode/unistr.h>

#include "platform/UnicodeCase.h"

namespace platform {
namespace {

// After the root order's Z: Æ (Ä as its variant), Ø (Ö), Å. "Aa" stays under A, where its
// section letter puts it.
constexpr const char* norwegianLetters = "&[before 1]ǀ<æ<<<Æ<<ä<<<Ä<ø<<<Ø<<ö<<<Ö<å<<<Å";

}  // namespace

struct NameCollation::Collator {
    std::unique_ptr<icu::RuleBasedCollator> icu;
};

NameCollation::NameCollation() {
    UErrorCode status = U_ZERO_ERROR;
    auto collator = std::make_unique<icu::RuleBasedCollator>(icu::UnicodeString::fromUTF8(norwegianLetters), status);
    if (U_FAILURE(status)) return;
    collator->setStrength(icu::Collator::SECONDARY);
    collator_ = std::make_unique<Collator>(Collator{std::move(collator)});
}

NameCollation::~NameCollation() = default;

std::string NameCollation::sortKey(std::string_view text) const {
    const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    if (!collator_ || unicode.isBogus()) return unicodeCaseFolded(text);
    const int32_t length = collator_->icu->getSortKey(unicode, nullptr, 0);
    std::string key(static_cast<std::size_t>(length), '\0');
    collator_->icu->getSortKey(unicode, reinterpret_cast<uint8_t*>(key.data()), length);
    if (!key.empty() && key.back() == '\0') key.pop_back();
    return key;
}

}  // namespace platform
