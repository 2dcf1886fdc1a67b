// A small XML property-list reader and writer: enough XML for plists (declaration, doctype,
// comments, elements, entities, character references) with line numbers in every error, plus the
// "{{x,y},{w,h}}" string forms of frame lists.
#include "base/Plist.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/FileUtils.h"
#include "base/Log.h"
#include "math/Geometry.h"

namespace eng {

namespace {

// Nested dicts and arrays recurse, so this bounds the stack use. The root value is at depth 0; a
// value at depth 256 is still read and one at 257 is refused.
constexpr int kMaxDepth = 256;

// A recursive-descent reader with a single cursor, m_pos, that moves forward through the text.
// Steps that fail record the reason through setError and return false, and the callers unwind
// until parse() turns it into the error string. An instance serves one parse, because the cursor
// and the error state are not reset.
class PlistReader {
public:
    explicit PlistReader(const std::string& text) : m_s(text) {}

    // Accepts a value wrapped in <plist> as well as a bare root value. The root tag has to be read
    // to tell them apart, so the bare case goes on with parseValueWithTag instead of reading a tag
    // again.
    bool parse(Value& out, std::string& error) {
        skipProlog();
        // skipProlog returns nothing; an unterminated declaration or comment shows only in m_ok.
        if (!m_ok) return fail(error);
        std::string tag;
        bool selfClosing = false;
        if (!readOpenTag(tag, selfClosing)) return fail(error);
        if (tag == "plist") {
            if (selfClosing) return fail(error, "empty plist");
            skipMisc();
            if (!parseValue(out, 0)) return fail(error);
            skipMisc();
            if (!expectCloseTag("plist")) return fail(error);
        } else {
            if (!parseValueWithTag(tag, selfClosing, out, 0)) return fail(error);
        }
        skipMisc();
        // Only whitespace and comments may follow the root, so a second root element is an error.
        if (m_ok && m_pos < m_s.size()) setError("unexpected text after the root element");
        return m_ok ? true : fail(error);
    }

private:
    // With a reason it records that first; without one it reports what an inner step has already
    // recorded.
    bool fail(std::string& error, const char* why = nullptr) {
        if (why) setError(why);
        error = "line " + std::to_string(m_errorLine) + ": " + m_error;
        return false;
    }
    // The first error wins. It is the one nearest the cause, and the callers that fail while
    // unwinding cannot replace it or its line.
    void setError(const std::string& what) {
        if (!m_ok) return;
        m_ok = false;
        m_error = what;
        m_errorLine = line();
    }
    // Counts newlines before the cursor. This scan runs only when an error is recorded, so normal
    // parsing keeps no line counter. With two newlines before the cursor the answer is 3.
    int line() const {
        int l = 1;
        for (std::size_t i = 0; i < m_pos && i < m_s.size(); ++i)
            if (m_s[i] == '\n') ++l;
        return l;
    }
    // The cursor must not pass the end of the text, as compare would then throw. Exactly at the
    // end it compares an empty piece and gives false.
    bool startsWith(const char* p) const { return m_s.compare(m_pos, std::strlen(p), p) == 0; }
    void skipSpace() {
        while (m_pos < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }
    // On failure the cursor stays put, so the error names the line where the open markup begins
    // rather than the end of the text.
    bool skipPast(const char* end) {
        auto found = m_s.find(end, m_pos);
        if (found == std::string::npos) {
            setError(std::string("unterminated markup, missing \"") + end + "\"");
            return false;
        }
        m_pos = found + std::strlen(end);
        return true;
    }
    // Whitespace and comments between elements.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (startsWith("<!--")) {
                if (!skipPast("-->")) return;
            } else {
                return;
            }
        }
    }
    void skipProlog() {
        // A UTF-8 byte order mark counts only at the very start, before any whitespace.
        if (startsWith("\xEF\xBB\xBF")) m_pos += 3;
        for (;;) {
            skipMisc();
            if (startsWith("<?")) {
                if (!skipPast("?>")) return;
            } else if (startsWith("<!DOCTYPE") || startsWith("<!doctype")) {
                if (!skipPast(">")) return;
            } else {
                return;
            }
        }
    }
    // Reads "<name attrs...>" or "<name .../>".
    bool readOpenTag(std::string& name, bool& selfClosing) {
        skipMisc();
        if (m_pos >= m_s.size()) {
            setError("unexpected end of text, expected an element");
            return false;
        }
        // A closing tag is refused here, which is how a <key> followed directly by </dict> is
        // caught: the missing value gives "expected an element".
        if (m_s[m_pos] != '<' || startsWith("</")) {
            setError("expected an element");
            return false;
        }
        ++m_pos;
        name.clear();
        // The name ends at the first other character, so both "<true/>" and "<true />" give
        // "true".
        while (m_pos < m_s.size() && (std::isalnum(static_cast<unsigned char>(m_s[m_pos])) || m_s[m_pos] == '_' ||
                                      m_s[m_pos] == '-' || m_s[m_pos] == ':'))
            name += m_s[m_pos++];
        if (name.empty()) {
            setError("malformed element name");
            return false;
        }
        // Attributes are skipped (only plist's version is ever there), honouring quotes.
        char quote = 0;
        // Tracks the open quote character so that a '>' or '/' inside an attribute value does not
        // end the tag. A '<' outside quotes means the tag was never closed, and the loop leaves
        // for the error below.
        while (m_pos < m_s.size()) {
            char c = m_s[m_pos];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                // The slash must stand directly before the '>'. The cursor then ends just past the
                // '>', where the element's content starts.
                selfClosing = m_pos > 0 && m_s[m_pos - 1] == '/';
                ++m_pos;
                return true;
            } else if (c == '<') {
                break;
            }
            ++m_pos;
        }
        setError("unterminated <" + name + "> tag");
        return false;
    }
    // Matches the name as a prefix and then demands '>', with whitespace allowed between. For
    // "string", the text "</strings>" passes the first test but is malformed at the extra 's'.
    bool expectCloseTag(const std::string& name) {
        skipMisc();
        std::string want = "</" + name;
        if (!startsWith(want.c_str())) {
            setError("expected </" + name + ">");
            return false;
        }
        m_pos += want.size();
        skipSpace();
        if (m_pos >= m_s.size() || m_s[m_pos] != '>') {
            setError("malformed </" + name + ">");
            return false;
        }
        ++m_pos;
        return true;
    }
    // Character data up to the next '<', entities decoded.
    bool readText(std::string& out) {
        out.clear();
        // Whitespace is kept as it stands, since it may belong to a string; number elements trim
        // it later. The cursor stops on the '<' so that expectCloseTag can read it.
        while (m_pos < m_s.size() && m_s[m_pos] != '<') {
            char c = m_s[m_pos];
            if (c != '&') {
                out += c;
                ++m_pos;
                continue;
            }
            auto semi = m_s.find(';', m_pos);
            // Allows at most 11 characters between '&' and ';', enough for "#x10FFFF". A stray '&'
            // therefore fails here instead of taking all text up to some distant ';'.
            if (semi == std::string::npos || semi - m_pos > 12) {
                setError("malformed entity");
                return false;
            }
            std::string ent = m_s.substr(m_pos + 1, semi - m_pos - 1);
            m_pos = semi + 1;
            if (ent == "amp") out += '&';
            else if (ent == "lt") out += '<';
            else if (ent == "gt") out += '>';
            else if (ent == "quot") out += '"';
            else if (ent == "apos") out += '\'';
            else if (ent.size() > 1 && ent[0] == '#') {
                char* end = nullptr;
                // The prefix picks the base: "&#x41;" parses "41" as hexadecimal and "&#65;"
                // parses "65" as decimal, both giving 65, the letter A.
                unsigned long cp = (ent[1] == 'x' || ent[1] == 'X') ? std::strtoul(ent.c_str() + 2, &end, 16)
                                                                     : std::strtoul(ent.c_str() + 1, &end, 10);
                // Trailing junk leaves *end non-zero. A reference without digits, such as "&#x;",
                // converts to 0 and is refused with the real zero, and an overflowing number lands
                // above the Unicode limit.
                if (!end || *end != '\0' || cp == 0 || cp > 0x10FFFF) {
                    setError("malformed character reference &" + ent + ";");
                    return false;
                }
                appendUtf8(out, cp);
            } else {
                setError("unknown entity &" + ent + ";");
                return false;
            }
        }
        // Text inside an element has to be followed by a tag, so running out of input here is an
        // error even when the characters read were fine.
        if (m_pos >= m_s.size()) {
            setError("unexpected end of text inside an element");
            return false;
        }
        return true;
    }
    // Encodes one code point in one to four bytes: the lead byte holds the top bits, each
    // following byte six more. 0x20AC falls in the three-byte range and becomes E2 82 AC. The
    // caller has already limited cp to 0x10FFFF, which the last branch relies on.
    static void appendUtf8(std::string& out, unsigned long cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    bool parseValue(Value& out, int depth) {
        std::string tag;
        bool selfClosing = false;
        if (!readOpenTag(tag, selfClosing)) return false;
        return parseValueWithTag(tag, selfClosing, out, depth);
    }
    // Reads the rest of an element whose opening tag is already consumed, and leaves the cursor
    // after its closing tag. out is assigned only once the whole element has been read.
    bool parseValueWithTag(const std::string& tag, bool selfClosing, Value& out, int depth) {
        if (depth > kMaxDepth) {
            setError("nesting too deep");
            return false;
        }
        if (tag == "true" || tag == "false") {
            // "<true></true>" is accepted as well as "<true/>".
            if (!selfClosing && !expectCloseTag(tag)) return false;
            out = Value(tag == "true");
            return true;
        }
        if (tag == "dict") return parseDict(selfClosing, out, depth);
        if (tag == "array") return parseArray(selfClosing, out, depth);
        if (tag == "string" || tag == "integer" || tag == "real" || tag == "date" || tag == "data") {
            std::string text;
            // A self-closing element leaves the text empty, which is a valid string but a
            // malformed integer or real.
            if (!selfClosing) {
                if (!readText(text) || !expectCloseTag(tag)) return false;
            }
            if (tag == "integer") {
                char* end = nullptr;
                std::string t = trim(text);
                long long v = std::strtoll(t.c_str(), &end, 10);
                // strtoll stops at the first character it cannot use, so "12abc" leaves end on the
                // 'a' and is refused. The empty test is needed because empty text leaves end on
                // the terminator.
                if (t.empty() || *end != '\0') {
                    setError("malformed integer \"" + t + "\"");
                    return false;
                }
                out = Value(v);
            } else if (tag == "real") {
                char* end = nullptr;
                std::string t = trim(text);
                double v = std::strtod(t.c_str(), &end);
                if (t.empty() || *end != '\0') {
                    setError("malformed real \"" + t + "\"");
                    return false;
                }
                out = Value(v);
            } else {
                // Dates and data stay as their raw text; data is not decoded. Both become plain
                // strings, so writePlist writes them back as <string>.
                out = Value(text);
            }
            return true;
        }
        setError("unknown element <" + tag + ">");
        return false;
    }
    // Expects strict pairs of <key> and value until the closing tag. The pairs gather in a local
    // map that reaches out only at the end.
    bool parseDict(bool selfClosing, Value& out, int depth) {
        ValueMap map;
        if (!selfClosing) {
            for (;;) {
                skipMisc();
                // skipMisc reports an unterminated comment only through m_ok, so it is checked
                // before the cursor is used again.
                if (!m_ok) return false;
                if (startsWith("</")) {
                    if (!expectCloseTag("dict")) return false;
                    break;
                }
                std::string tag;
                bool keyClosed = false;
                if (!readOpenTag(tag, keyClosed)) return false;
                if (tag != "key") {
                    setError("expected <key> in dict, found <" + tag + ">");
                    return false;
                }
                std::string key;
                // "<key/>" is allowed and gives an empty key.
                if (!keyClosed && (!readText(key) || !expectCloseTag("key"))) return false;
                Value v;
                if (!parseValue(v, depth + 1)) return false;
                // When a key appears twice, the later value replaces the earlier one.
                map[key] = std::move(v);
            }
        }
        out = Value(std::move(map));
        return true;
    }
    bool parseArray(bool selfClosing, Value& out, int depth) {
        ValueVector vec;
        if (!selfClosing) {
            for (;;) {
                skipMisc();
                if (!m_ok) return false;
                if (startsWith("</")) {
                    if (!expectCloseTag("array")) return false;
                    break;
                }
                Value v;
                // Only this step and its twin in parseDict raise the depth, so it counts the
                // containers around a value.
                if (!parseValue(v, depth + 1)) return false;
                vec.push_back(std::move(v));
            }
        }
        out = Value(std::move(vec));
        return true;
    }
    static std::string trim(const std::string& s) {
        std::size_t b = 0, e = s.size();
        while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
        while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
        return s.substr(b, e - b);
    }

    // Held by reference, so the text must outlive the reader.
    const std::string& m_s;
    std::size_t m_pos = 0;
    bool m_ok = true;
    std::string m_error;
    int m_errorLine = 0;
};

// Replaces the five characters that readText decodes by name, so escaped text reads back
// unchanged.
std::string escapeXml(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&apos;"; break;
            default: out += c;
        }
    }
    return out;
}

// Appends v to out, indented by one tab per level, and recurses into containers. It has no depth
// limit of its own, while parsePlist refuses values nested deeper than kMaxDepth.
void writeValue(const Value& v, int indent, std::string& out) {
    std::string pad(std::size_t(indent), '\t');
    switch (v.getType()) {
        // A null is written as an empty string and so comes back as a String, not a Null.
        case Value::Type::Null: out += pad + "<string></string>\n"; break;
        case Value::Type::Bool: out += pad + (v.asBool() ? "<true/>\n" : "<false/>\n"); break;
        case Value::Type::Integer: out += pad + "<integer>" + v.asString() + "</integer>\n"; break;
        case Value::Type::Real: out += pad + "<real>" + v.asString() + "</real>\n"; break;
        // Padding and newline stay outside the tags, because readText would keep them as part of
        // the string.
        case Value::Type::String: out += pad + "<string>" + escapeXml(v.asString()) + "</string>\n"; break;
        case Value::Type::Array:
            out += pad + "<array>\n";
            for (const auto& e : v.asVector()) writeValue(e, indent + 1, out);
            out += pad + "</array>\n";
            break;
        case Value::Type::Dict:
            out += pad + "<dict>\n";
            // Each key comes directly before its value, the order parseDict requires.
            for (const auto& [k, e] : v.asMap()) {
                out += pad + "\t<key>" + escapeXml(k) + "</key>\n";
                writeValue(e, indent + 1, out);
            }
            out += pad + "</dict>\n";
            break;
    }
}

// Parses the "{a,b}" and "{{a,b},{c,d}}" forms, whitespace allowed anywhere.
class BraceParser {
public:
    // Keeps a reference to the string, which must outlive the parser. A failed step does not
    // rewind, so a caller gives up on the first false.
    explicit BraceParser(const std::string& s) : m_s(s) {}
    // The chain stops at the first mismatch, when a may already be set although the pair failed.
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool expect(char c) {
        skip();
        if (m_pos >= m_s.size() || m_s[m_pos] != c) return false;
        ++m_pos;
        return true;
    }
    bool atEnd() {
        skip();
        return m_pos == m_s.size();
    }

private:
    void skip() {
        while (m_pos < m_s.size() && std::isspace(static_cast<unsigned char>(m_s[m_pos]))) ++m_pos;
    }
    // strtof tells how far it read, and an unmoved end means there was no number. In "12.5,3" it
    // stops at the comma, and the cursor moves on by 4.
    bool number(float& out) {
        skip();
        const char* start = m_s.c_str() + m_pos;
        char* end = nullptr;
        out = std::strtof(start, &end);
        if (end == start) return false;
        m_pos += std::size_t(end - start);
        return true;
    }
    const std::string& m_s;
    std::size_t m_pos = 0;
};

}  // namespace

// Parses into a local value, so out keeps its old content when the text is malformed.
bool parsePlist(const std::string& text, Value& out, std::string& error) {
    PlistReader reader(text);
    Value v;
    if (!reader.parse(v, error)) return false;
    out = std::move(v);
    return true;
}

// A missing file, malformed text and a root that is not a dictionary each log their own line and
// return false with out untouched.
bool loadPlistDictionary(const std::string& name, ValueMap& out) {
    std::string text;
    if (!FileUtils::instance().getString(name, text)) {
        logOnce("plist: file not found: %s", name.c_str());
        return false;
    }
    Value root;
    std::string error;
    if (!parsePlist(text, root, error)) {
        logOnce("plist: %s is malformed: %s", name.c_str(), error.c_str());
        return false;
    }
    if (root.getType() != Value::Type::Dict) {
        logOnce("plist: %s does not hold a dictionary", name.c_str());
        return false;
    }
    out = root.asMap();
    return true;
}

// Wraps the root in <plist>, the form that parse() unwraps again.
std::string writePlist(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    writeValue(root, 0, out);
    out += "</plist>\n";
    return out;
}

bool parseRectString(const std::string& text, Rect& out) {
    BraceParser p(text);
    float x, y, w, h;
    // For "{{2,3},{40,50}}" the outer brace comes first, then pair reads 2 and 3, then the comma,
    // 40 and 50, and the outer closing brace. atEnd refuses anything but whitespace after it. out
    // is set only when the whole form matched.
    if (!(p.expect('{') && p.pair(x, y) && p.expect(',') && p.pair(w, h) && p.expect('}') && p.atEnd())) return false;
    out = Rect(x, y, w, h);
    return true;
}

bool parseSizeString(const std::string& text, Size& out) {
    BraceParser p(text);
    float w, h;
    // Rect text fails here, because a second '{' stands where the first number should be.
    if (!(p.pair(w, h) && p.atEnd())) return false;
    out = Size(w, h);
    return true;
}

bool parsePointString(const std::string& text, Vec2& out) {
    BraceParser p(text);
    float x, y;
    if (!(p.pair(x, y) && p.atEnd())) return false;
    out = Vec2(x, y);
    return true;
}

}  // namespace eng
