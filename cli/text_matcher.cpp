#include "cli/text_matcher.h"

#include "base/text_encoding.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <array>
#include <optional>

namespace brindle::cli {
namespace {

// Bounds for one match: enough for any sensible pattern on a label, small
// enough that a pathological one gives up in well under a second.
constexpr uint32_t kMatchLimit = 1'000'000;
constexpr uint32_t kDepthLimit = 10'000;
constexpr uint32_t kHeapLimitKiB = 16 * 1024;

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The next code point of utf8 from position, or nullopt for a malformed or
// overlong sequence.
std::optional<char32_t> NextCodePoint(std::string_view utf8, size_t& position) {
    const auto lead = static_cast<unsigned char>(utf8[position++]);
    if (lead < 0x80)
        return lead;
    int extra = 0;
    char32_t code = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, code = lead & 0x1Fu, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, code = lead & 0x0Fu, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, code = lead & 0x07u, least = 0x10000;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < extra; ++i) {
        if (position >= utf8.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(utf8[position++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = (code << 6) | (next & 0x3Fu);
    }
    if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

} // namespace

class TextMatcher::Engine {
public:
    virtual ~Engine() = default;
    virtual MatchResult Match(std::string_view cp1252) = 0;
};

namespace {

class PlainEngine final : public TextMatcher::Engine {
public:
    // nullopt when the pattern holds a character Windows-1252 lacks.
    explicit PlainEngine(std::optional<std::string> loweredCp1252)
        : pattern_(std::move(loweredCp1252)) {}

    MatchResult Match(std::string_view cp1252) override {
        if (!pattern_)
            return MatchResult::No;
        lowered_.assign(cp1252);
        for (char& c : lowered_)
            c = AsciiLower(c);
        return lowered_.find(*pattern_) != std::string::npos ? MatchResult::Yes : MatchResult::No;
    }

private:
    std::optional<std::string> pattern_;
    std::string lowered_; // reused, so matching makes no allocation per text
};

class RegexEngine final : public TextMatcher::Engine {
public:
    RegexEngine(pcre2_code* code, pcre2_match_context* context, pcre2_match_data* data)
        : code_(code), context_(context), data_(data) {}
    ~RegexEngine() override {
        pcre2_match_data_free(data_);
        pcre2_match_context_free(context_);
        pcre2_code_free(code_);
    }
    RegexEngine(const RegexEngine&) = delete;
    RegexEngine& operator=(const RegexEngine&) = delete;

    MatchResult Match(std::string_view cp1252) override {
        utf8_ = Cp1252ToUtf8(cp1252);
        // Converted text is always valid UTF-8, so PCRE2 need not check it.
        int result = pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(utf8_.data()), utf8_.size(), 0,
                                 PCRE2_NO_UTF_CHECK, data_, context_);
        if (result >= 0)
            return MatchResult::Yes;
        return result == PCRE2_ERROR_NOMATCH ? MatchResult::No : MatchResult::GaveUp;
    }

private:
    pcre2_code* code_;
    pcre2_match_context* context_;
    pcre2_match_data* data_;
    std::string utf8_;
};

std::variant<std::unique_ptr<TextMatcher::Engine>, std::string>
MakePlain(std::string_view pattern) {
    std::string lowered;
    bool representable = true;
    for (size_t position = 0; position < pattern.size();) {
        std::optional<char32_t> code = NextCodePoint(pattern, position);
        if (!code)
            return std::string("the pattern is not valid UTF-8");
        std::optional<char> byte;
        for (int b = 0; b < 256 && !byte; ++b)
            if (Cp1252ToCodePoint(static_cast<unsigned char>(b)) == *code)
                byte = static_cast<char>(b);
        if (!byte)
            representable = false;
        else
            lowered += AsciiLower(*byte);
    }
    return std::make_unique<PlainEngine>(representable ? std::optional(lowered) : std::nullopt);
}

std::variant<std::unique_ptr<TextMatcher::Engine>, std::string>
MakeRegex(std::string_view pattern) {
    int errorCode = 0;
    PCRE2_SIZE errorOffset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                     PCRE2_UTF, &errorCode, &errorOffset, nullptr);
    if (!code) {
        std::array<PCRE2_UCHAR, 256> message{};
        pcre2_get_error_message(errorCode, message.data(), message.size());
        return "the regular expression is not valid at offset " + std::to_string(errorOffset) +
               ": " + std::string(reinterpret_cast<const char*>(message.data()));
    }
    // JIT is only faster; without it (a build or system that lacks it) the
    // interpreter runs the same pattern under the same limits.
    pcre2_jit_compile(code, PCRE2_JIT_COMPLETE);
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code, nullptr);
    if (!context || !data) {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
        throw std::bad_alloc();
    }
    pcre2_set_match_limit(context, kMatchLimit);
    pcre2_set_depth_limit(context, kDepthLimit);
    pcre2_set_heap_limit(context, kHeapLimitKiB);
    return std::make_unique<RegexEngine>(code, context, data);
}

} // namespace

std::variant<TextMatcher, std::string> TextMatcher::Make(std::string_view pattern, bool regex) {
    auto made = regex ? MakeRegex(pattern) : MakePlain(pattern);
    if (auto* reason = std::get_if<std::string>(&made))
        return *reason;
    return TextMatcher(std::move(std::get<std::unique_ptr<Engine>>(made)));
}

TextMatcher::TextMatcher(std::unique_ptr<Engine> engine) : engine_(std::move(engine)) {}
TextMatcher::TextMatcher(TextMatcher&&) noexcept = default;
TextMatcher& TextMatcher::operator=(TextMatcher&&) noexcept = default;
TextMatcher::~TextMatcher() = default;

MatchResult TextMatcher::Match(std::string_view cp1252) const {
    return engine_->Match(cp1252);
}

} // namespace brindle::cli
