/*
 * Splits a marked-up string into runs in a single pass from left to right. parseRichText tracks
 * where the pending plain text began; at a line break or a tag it hands that stretch to Builder,
 * with the size and colour on top of two stacks, and then acts on the tag. readTag decides whether
 * a '<' opens a tag at all, and parseSize and parseColor turn its value into what goes on a stack.
 * A value they refuse pushes nothing.
 */
#include "engine/platform/sdl/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace eng {

namespace {

struct Tag {
    bool closing = false;
    std::string name;   // lower case
    std::string value;  // after '=' (quotes removed), or the attribute text after a space
    size_t length = 0;  // characters from '<' to '>' included
};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string unquote(std::string_view s) {
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return std::string(s.substr(1, s.size() - 2));
    return std::string(s);
}

// Expects s[at] to be '<'. An empty result means "not a tag", and the caller then leaves the '<'
// in the text.
std::optional<Tag> readTag(std::string_view s, size_t at) {
    size_t end = s.find('>', at);
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view body = s.substr(at + 1, end - at - 1);
    // A second '<' before the '>' means this one was a stray: in "a<b <br>" the first is refused
    // here and the scan later reaches "<br>" by itself.
    if (body.find('<') != std::string_view::npos || body.find('\n') != std::string_view::npos)
        return std::nullopt;
    Tag t;
    if (!body.empty() && body.front() == '/') {
        t.closing = true;
        body.remove_prefix(1);
    }
    size_t n = 0;
    // The name has to start with a letter, so "<3>", "<>" and "a < b > c" stay text.
    if (body.empty() || !std::isalpha(static_cast<unsigned char>(body[0]))) return std::nullopt;
    while (n < body.size() && (std::isalnum(static_cast<unsigned char>(body[n])) || body[n] == '-')) ++n;
    t.name = lower(body.substr(0, n));
    std::string_view rest = body.substr(n);
    if (!rest.empty() && rest.front() != '=' && rest.front() != ' ') return std::nullopt;
    if (!rest.empty()) {
        rest.remove_prefix(1);
        t.value = unquote(rest);
    }
    t.length = end - at + 1;
    return t;
}

std::optional<float> number(std::string_view s) {
    float v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be used up: "12" passes, while "12px" and an empty string are refused.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

// With base 20 and current 30, "150%" gives 30, "+4" gives 34, "-4" gives 26 and "18" gives 18.
// Percentages ignore the enclosing size, signed values build on it.
std::optional<float> parseSize(std::string_view v, float base, float current) {
    if (v.empty()) return std::nullopt;
    if (v.back() == '%') {
        auto n = number(v.substr(0, v.size() - 1));
        return n ? std::optional<float>(base * *n / 100) : std::nullopt;
    }
    if (v.front() == '+' || v.front() == '-') {
        // The sign is cut off first because from_chars takes no leading '+'.
        auto n = number(v.substr(1));
        if (!n) return std::nullopt;
        return current + (v.front() == '+' ? *n : -*n);
    }
    return number(v);
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = char(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> parseColor(std::string_view v) {
    std::string name = lower(v);
    if (name == "white") return Color::white();
    if (name == "black") return Color::black();
    if (name == "red") return Color::red();
    if (name == "green") return Color::green();
    if (name == "blue") return Color::blue();
    if (name == "yellow") return Color{1, 0.92f, 0.016f, 1};
    if (name == "orange") return Color{1, 0.5f, 0, 1};
    if (name.empty() || name[0] != '#') return std::nullopt;
    // A view into name, which has to outlive it.
    std::string_view h = std::string_view(name).substr(1);
    // Three or six digits leave the fourth entry, alpha, at 1.
    float c[4] = {1, 1, 1, 1};
    if (h.size() == 3 || h.size() == 4) {
        for (size_t i = 0; i < h.size(); ++i) {
            int d = hexDigit(h[i]);
            if (d < 0) return std::nullopt;
            // Times 17 repeats the digit: 'a' is 10, giving 170, the same as "aa".
            c[i] = float(d * 17) / 255.0f;
        }
    } else if (h.size() == 6 || h.size() == 8) {
        for (size_t i = 0; i < h.size(); i += 2) {
            int hi = hexDigit(h[i]), lo = hexDigit(h[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            c[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
    } else {
        return std::nullopt;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

class Builder {
public:
    explicit Builder(std::vector<RichRun>& out) : out_(out) {}

    void text(std::string_view s, float size, Color color) {
        if (s.empty()) return;
        // Joins text of the same look, so a dropped tag splits nothing: "a<b>x</b>c" comes out as
        // the one run "axc". An icon or a break in between ends the joining.
        if (!out_.empty() && out_.back().kind == RichRun::Kind::Text && out_.back().size == size &&
            out_.back().color == color) {
            out_.back().text += s;
            return;
        }
        RichRun r;
        r.text = std::string(s);
        r.size = size;
        r.color = color;
        out_.push_back(std::move(r));
    }
    void push(RichRun r) { out_.push_back(std::move(r)); }

private:
    std::vector<RichRun>& out_;
};

}  // namespace

std::vector<RichRun> parseRichText(std::string_view s, float baseSize, bool rich) {
    std::vector<RichRun> out;
    Builder b(out);
    // The bottom entries are the defaults and are never popped, so back() is valid even after
    // surplus closing tags.
    std::vector<float> sizes{baseSize};
    std::vector<Color> colors{Color::white()};
    size_t plainStart = 0;
    // Does not move plainStart; whoever calls it in the loop must do so next, or the same text is
    // emitted twice.
    auto flush = [&](size_t upTo) {
        b.text(s.substr(plainStart, upTo - plainStart), sizes.back(), colors.back());
    };
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\n') {
            flush(i);
            RichRun br;
            br.kind = RichRun::Kind::LineBreak;
            br.size = sizes.back();
            b.push(br);
            plainStart = i + 1;
            continue;
        }
        if (!rich || s[i] != '<') continue;
        std::optional<Tag> tag = readTag(s, i);
        if (!tag) continue;
        flush(i);
        plainStart = i + tag->length;
        const Tag& t = *tag;
        if (t.name == "size") {
            if (t.closing) {
                if (sizes.size() > 1) sizes.pop_back();
            } else if (auto v = parseSize(t.value, baseSize, sizes.back())) {
                // A relative size may fall below zero, such as "-15" on 10; it is held at 0.
                sizes.push_back(std::max(*v, 0.0f));
            }
        } else if (t.name == "color") {
            if (t.closing) {
                if (colors.size() > 1) colors.pop_back();
            } else if (auto c = parseColor(t.value)) {
                colors.push_back(*c);
            }
        } else if (t.name == "br" && !t.closing) {
            RichRun br;
            br.kind = RichRun::Kind::LineBreak;
            br.size = sizes.back();
            b.push(br);
        } else if (t.name == "sprite" && !t.closing) {
            RichRun icon;
            icon.kind = RichRun::Kind::Sprite;
            icon.size = sizes.back();
            std::string v = t.value;
            // "<sprite index=3>" and "<sprite name=coin>" carry the key in the attribute text.
            if (v.rfind("index=", 0) == 0) v = unquote(v.substr(6));
            // Tried in this order: an explicit name, then a number as index, and whatever is left
            // counts as a name.
            if (v.rfind("name=", 0) == 0) {
                icon.spriteName = unquote(v.substr(5));
            } else if (auto n = number(v)) {
                icon.sprite = int(*n);
            } else {
                icon.spriteName = v;
            }
            b.push(icon);
        }
        // The loop's ++i then lands just behind the tag: for "ab<br>cd" plainStart is 6, i becomes
        // 5 and the next character read is 'c'.
        i = plainStart - 1;
    }
    // The text after the last tag or break; Builder ignores it when empty.
    flush(s.size());
    return out;
}

}  // namespace eng
