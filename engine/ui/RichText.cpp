/*
 * Scans the source once from left to right, gathering shown characters in a pending buffer that
 * becomes a run when the style changes. ReadTag judges the text between angle brackets, and a
 * stack keeps the style that each open tag replaced, so that a close can restore it. Positions and
 * lengths count code points of the shown text, so markup and UTF-8 byte lengths do not affect
 * them. What does not hold up as a tag goes into the buffer as plain text.
 */
#include "engine/ui/RichText.h"

#include "engine/core/Format.h"
#include "engine/core/Utf8.h"

#include <array>
#include <utility>

namespace engine {
namespace {

// Folds ASCII letters only, so the bytes of multi-byte UTF-8 characters pass through unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Gives 0 to 15, or -1 when c is no hex digit; 'B' is first lowered to 'b' and yields 11.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string_view Unquote(std::string_view v) {
    // The size test keeps a lone quote from matching itself as both ends. Only one pair of equal
    // quotes is removed, so a value with mixed quotes stays as written.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

int CountCodePoints(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // UTF-8 continuation bytes have the form 10xxxxxx; counting the others counts code points,
        // so a two-byte letter adds 1.
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

enum class TagKind { None, Bold, Italic, Color, Size, Link };

struct Tag {
    TagKind kind = TagKind::None;
    bool closing = false;
    // A view into the parsed source, so it must be copied if it is to outlive that text, as the
    // link id is.
    std::string_view value;
};

// The tag in body (the text between '<' and '>'), or kind None when it is not one.
Tag ReadTag(std::string_view body) {
    Tag t;
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    std::string_view name = body;
    const std::size_t eq = body.find('=');
    if (eq != std::string_view::npos) {
        name = body.substr(0, eq);
        t.value = Unquote(body.substr(eq + 1));
        // A close never carries a value: </color=red> is not a tag.
        if (t.closing) return {};
    }
    static constexpr std::array<std::pair<std::string_view, TagKind>, 5> names{{{"b", TagKind::Bold},
                                                                                {"i", TagKind::Italic},
                                                                                {"color", TagKind::Color},
                                                                                {"size", TagKind::Size},
                                                                                {"link", TagKind::Link}}};
    for (const auto& [n, k] : names) {
        if (EqualsNoCase(name, n)) t.kind = k;
    }
    if (t.kind == TagKind::None) return {};
    const bool needsValue = t.kind == TagKind::Color || t.kind == TagKind::Size || t.kind == TagKind::Link;
    // An opening tag must have '=' exactly when its kind takes a value, so <b=1> and a bare
    // <color> both fail. The value may still be empty here: <color=> is turned down later by
    // ParseTextColor, while <link=> opens a link with an empty id.
    if (!t.closing && needsValue != (eq != std::string_view::npos)) return {};
    return t;
}

} // namespace

// Writes out only on success. A leading '#' commits to the hex form, so a bad digit or length
// fails without trying the names.
bool ParseTextColor(std::string_view s, Color& out) {
    if (!s.empty() && s.front() == '#') {
        const std::string_view hex = s.substr(1);
        std::array<int, 8> d{};
        // Stops at the eighth digit to stay inside d; a longer string is then refused by the
        // length switch.
        for (std::size_t i = 0; i < hex.size() && i < d.size(); ++i) {
            d[i] = HexDigit(hex[i]);
            if (d[i] < 0) return false;
        }
        // Two digits make one byte: "80" is 8 * 16 + 0 = 128, about 0.502.
        auto pair = [&](std::size_t i) { return static_cast<float>(d[i] * 16 + d[i + 1]) / 255.0f; };
        // Multiplying by 17 repeats the digit, so 'F' gives 15 * 17 = 255 and "#F80" equals
        // "#FF8800".
        auto single = [&](std::size_t i) { return static_cast<float>(d[i] * 17) / 255.0f; };
        switch (hex.size()) {
        case 3:
            out = Color(single(0), single(1), single(2), 1);
            return true;
        case 4:
            out = Color(single(0), single(1), single(2), single(3));
            return true;
        case 6:
            out = Color(pair(0), pair(2), pair(4), 1);
            return true;
        case 8:
            out = Color(pair(0), pair(2), pair(4), pair(6));
            return true;
        default:
            return false;
        }
    }
    static constexpr std::array<std::pair<std::string_view, Color>, 9> named{{
        {"black", Color(0, 0, 0, 1)},
        {"white", Color(1, 1, 1, 1)},
        {"red", Color(1, 0, 0, 1)},
        {"green", Color(0, 0.5f, 0, 1)},
        {"blue", Color(0, 0, 1, 1)},
        {"yellow", Color(1, 1, 0, 1)},
        {"orange", Color(1, 0.5f, 0, 1)},
        {"purple", Color(0.5f, 0, 0.5f, 1)},
        {"grey", Color(0.5f, 0.5f, 0.5f, 1)},
    }};
    for (const auto& [n, c] : named) {
        if (EqualsNoCase(s, n)) {
            out = c;
            return true;
        }
    }
    return false;
}

ParsedText ParseRichText(std::string_view source, bool rich) {
    ParsedText out;
    if (!rich) {
        // An empty source yields no run at all, just as the rich path does.
        if (!source.empty()) out.Runs.push_back(TextRun{std::string(source), TextStyle{}, 0});
        out.CharacterCount = CountCodePoints(source);
        return out;
    }
    // Each open tag pushes the style it replaced; a close restores the last of its kind.
    std::vector<std::pair<TagKind, TextStyle>> stack;
    TextStyle style;
    std::string pending;
    std::vector<bool> open; // per link: not closed yet
    int chars = 0;
    int pendingFirst = 0;
    // Stamps the buffer with the current style, so it must run before style is replaced.
    auto flush = [&] {
        if (pending.empty()) return;
        out.Runs.push_back(TextRun{std::move(pending), style, pendingFirst});
        // A moved-from string has unspecified contents; clearing it makes the empty() tests here
        // and in append reliable.
        pending.clear();
    };
    auto append = [&](std::string_view text) {
        if (text.empty()) return;
        // The run starts at the count before this text is added, so this must precede the change
        // of chars.
        if (pending.empty()) pendingFirst = chars;
        pending.append(text);
        chars += CountCodePoints(text);
    };
    std::size_t i = 0;
    while (i < source.size()) {
        const std::size_t lt = source.find('<', i);
        if (lt == std::string_view::npos) {
            append(source.substr(i));
            break;
        }
        append(source.substr(i, lt - i));
        const std::size_t gt = source.find('>', lt + 1);
        // A '<' with no '>' after it cannot open a tag, so the rest is text.
        if (gt == std::string_view::npos) {
            append(source.substr(lt));
            break;
        }
        const Tag tag = ReadTag(source.substr(lt + 1, gt - lt - 1));
        TextStyle next = style;
        bool ok = tag.kind != TagKind::None;
        if (ok && tag.closing) {
            // Closes the innermost open tag of its kind and restores only what that tag
            // changed; a stray close is shown as text.
            ok = false;
            // Tags may close out of order. In <b><i>x</b>y</i> the </b> finds its entry beneath
            // the italic one and restores Bold alone, so y stays italic.
            for (std::size_t k = stack.size(); k-- > 0;) {
                if (stack[k].first != tag.kind) continue;
                const TextStyle& saved = stack[k].second;
                switch (tag.kind) {
                case TagKind::Bold:
                    next.Bold = saved.Bold;
                    break;
                case TagKind::Italic:
                    next.Italic = saved.Italic;
                    break;
                case TagKind::Color:
                    next.HasColor = saved.HasColor;
                    next.Tint = saved.Tint;
                    break;
                case TagKind::Size:
                    next.Size = saved.Size;
                    break;
                case TagKind::Link:
                    if (style.Link >= 0) {
                        TextLink& link = out.Links[static_cast<std::size_t>(style.Link)];
                        // Text before the tag has already been appended, so chars is the link's
                        // exact end.
                        link.CharacterCount = chars - link.FirstCharacter;
                        open[static_cast<std::size_t>(style.Link)] = false;
                    }
                    next.Link = saved.Link;
                    break;
                case TagKind::None:
                    break;
                }
                // Erases from the middle rather than popping, because tags opened later are still
                // open.
                stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(k));
                ok = true;
                break;
            }
        } else if (ok) {
            switch (tag.kind) {
            case TagKind::Bold:
                next.Bold = true;
                break;
            case TagKind::Italic:
                next.Italic = true;
                break;
            case TagKind::Color:
                // A failed parse may leave next half changed; that does no harm, since next is
                // dropped when ok is false.
                ok = ParseTextColor(tag.value, next.Tint);
                next.HasColor = ok;
                break;
            case TagKind::Size: {
                float size = 0;
                ok = TryParseFloat(tag.value, size) && size > 0;
                next.Size = size;
                break;
            }
            case TagKind::Link:
                // The index is taken before the push, so it names the entry about to be added.
                next.Link = static_cast<int>(out.Links.size());
                out.Links.push_back(TextLink{std::string(tag.value), chars, 0});
                open.push_back(true);
                break;
            case TagKind::None:
                break;
            }
            // Saves the style from before this tag, and only for an accepted tag, so that a
            // refused one leaves nothing to close.
            if (ok) stack.emplace_back(tag.kind, style);
        }
        if (!ok) {
            append(source.substr(lt, gt - lt + 1));
        } else if (!(next == style)) {
            // Reached only when the style differs, so a <b> inside bold text does not split the
            // run. A new link always splits it, since its index is new.
            flush();
            style = next;
        }
        i = gt + 1;
    }
    flush();
    // A link left open runs to the end.
    for (std::size_t k = 0; k < out.Links.size(); ++k) {
        if (open[k]) out.Links[k].CharacterCount = chars - out.Links[k].FirstCharacter;
    }
    out.CharacterCount = chars;
    return out;
}

} // namespace engine
