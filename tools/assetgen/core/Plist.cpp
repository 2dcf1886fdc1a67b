// Plist text in and out. The reader accepts what the writer makes (and the hand-written language
// files): element tags, entities and numeric character references; no attributes are needed.
#include "core/Plist.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace assetgen {

// Builds plist text by appending to a string, and reads such text back into a tree of PlistValue.
// The writer holds just the text and an indent depth, so callers must pair beginDict with endDict
// and put a key before each value in a dictionary. The reader is a recursive descent over one
// advancing offset: root() finds the plist tag, value() turns a tag into a node and calls itself
// for nested ones, while nextTag() and textUntil() move the offset past what they consume. Syntax
// errors leave through fail(), which adds the offset to the message.
std::string xmlEscape(const std::string& s) {
  std::string out;
  for (char c : s) {
    // One pass over the input, so the '&' of an entity just added is not escaped again: a<b
    // becomes a&lt;b. Bytes of multi-byte UTF-8 characters take the default branch and pass
    // unchanged.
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

PlistWriter::PlistWriter() {
  out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
}
void PlistWriter::indent() { out_.append(static_cast<size_t>(depth_), '\t'); }
void PlistWriter::beginDict() {
  indent();
  out_ += "<dict>\n";
  ++depth_;
}
void PlistWriter::endDict() {
  // The depth drops before indenting, so the closing tag lines up with its opening one.
  --depth_;
  indent();
  out_ += "</dict>\n";
}
void PlistWriter::key(const std::string& k) {
  indent();
  out_ += "<key>" + xmlEscape(k) + "</key>\n";
}
void PlistWriter::string(const std::string& s) {
  indent();
  out_ += "<string>" + xmlEscape(s) + "</string>\n";
}
void PlistWriter::integer(long long v) {
  indent();
  out_ += "<integer>" + std::to_string(v) + "</integer>\n";
}
void PlistWriter::real(double v) {
  char buf[64];
  // Six significant digits without trailing zeros: a float 0.6 widened to double prints as 0.6,
  // and 1234567 as 1.23457e+06.
  std::snprintf(buf, sizeof buf, "%.6g", v);
  indent();
  out_ += std::string("<real>") + buf + "</real>\n";
}
void PlistWriter::boolean(bool v) {
  indent();
  out_ += v ? "<true/>\n" : "<false/>\n";
}
// Returns a copy with the closing tag and leaves out_ as it was; open dictionaries are not closed
// here.
std::string PlistWriter::finish() { return out_ + "</plist>\n"; }

// The result points into this value's own map, so it must not outlive the value. An absent key
// gives null.
const PlistValue* PlistValue::find(const std::string& k) const {
  auto it = dict.find(k);
  return it == dict.end() ? nullptr : &it->second;
}

namespace {
class Parser {
 public:
  explicit Parser(const std::string& s) : s_(s) {}

  PlistValue root() {
    // nextTag() strips attributes, so <plist version="1.0"> compares equal to "plist". Without
    // such a tag the loop ends by the exception at the end of the text.
    std::string tag = nextTag();
    while (tag != "plist") tag = nextTag();
    return value(nextTag());
  }

 private:
  [[noreturn]] void fail(const std::string& why) {
    throw std::runtime_error("plist: " + why + " at offset " + std::to_string(pos_));
  }

  // Skips text, comments and declarations; returns the next element tag's inner text.
  std::string nextTag() {
    for (;;) {
      size_t lt = s_.find('<', pos_);
      if (lt == std::string::npos) fail("unexpected end");
      // Comments are skipped up to their own terminator, because they may hold '>' or whole tags
      // that the search below would take for real ones.
      if (s_.compare(lt, 4, "<!--") == 0) {
        size_t end = s_.find("-->", lt);
        if (end == std::string::npos) fail("open comment");
        pos_ = end + 3;
        continue;
      }
      size_t gt = s_.find('>', lt);
      if (gt == std::string::npos) fail("open tag");
      pos_ = gt + 1;
      if (s_[lt + 1] == '?' || s_[lt + 1] == '!') continue;
      std::string tag = s_.substr(lt + 1, gt - lt - 1);
      size_t sp = tag.find_first_of(" \t\r\n");
      bool selfClose = !tag.empty() && tag.back() == '/';
      // Attributes are cut off, but the closing slash must survive, since value() tells empty
      // elements by it: "<true />" comes out as "true/".
      if (sp != std::string::npos) tag = tag.substr(0, sp) + (selfClose ? "/" : "");
      return tag;
    }
  }

  std::string textUntil(const std::string& closing) {
    size_t end = s_.find("</" + closing + ">", pos_);
    if (end == std::string::npos) fail("missing </" + closing + ">");
    std::string raw = s_.substr(pos_, end - pos_);
    // The 3 counts '<', '/' and '>': for "key" the offset moves 6 characters past end, just behind
    // "</key>".
    pos_ = end + closing.size() + 3;
    return unescape(raw);
  }

  static void appendUtf8(std::string& out, unsigned long cp) {
    // The lead byte announces the sequence length and each following byte carries six bits: code
    // point 0xE9 takes the second branch and gives 0xC3 0xA9.
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  std::string unescape(const std::string& raw) {
    std::string out;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] != '&') {
        out += raw[i];
        continue;
      }
      size_t semi = raw.find(';', i);
      if (semi == std::string::npos) fail("bad entity");
      std::string ent = raw.substr(i + 1, semi - i - 1);
      if (ent == "amp") out += '&';
      else if (ent == "lt") out += '<';
      else if (ent == "gt") out += '>';
      else if (ent == "quot") out += '"';
      else if (ent == "apos") out += '\'';
      else if (!ent.empty() && ent[0] == '#')
        appendUtf8(out, ent.size() > 1 && (ent[1] == 'x' || ent[1] == 'X')
                            ? std::stoul(ent.substr(2), nullptr, 16)
                            : std::stoul(ent.substr(1)));
      else fail("unknown entity " + ent);
      // Leaves i on the semicolon; the loop's increment then moves to the character after the
      // entity.
      i = semi;
    }
    return out;
  }

  // Expects the opening tag to be consumed already, with pos_ right behind it, and returns with
  // the whole element consumed.
  PlistValue value(const std::string& tag) {
    PlistValue v;
    if (tag == "dict") {
      v.type = PlistValue::Type::Dict;
      for (;;) {
        std::string t = nextTag();
        if (t == "/dict") break;
        if (t != "key") fail("expected <key>, got <" + t + ">");
        std::string k = textUntil("key");
        // A repeated key replaces the earlier value. If the value is missing, the tag read here is
        // "/dict", which value() rejects.
        v.dict[k] = value(nextTag());
      }
    } else if (tag == "dict/") {
      v.type = PlistValue::Type::Dict;
    } else if (tag == "array") {
      v.type = PlistValue::Type::Array;
      for (;;) {
        std::string t = nextTag();
        if (t == "/array") break;
        // The tag had to be read to test for the end of the array, so it is passed on instead of
        // being read again.
        v.array.push_back(value(t));
      }
    } else if (tag == "array/") {
      v.type = PlistValue::Type::Array;
    } else if (tag == "string") {
      // The type stays at its default, String; an empty "string/" likewise needs no work.
      v.text = textUntil("string");
    } else if (tag == "string/") {
    } else if (tag == "integer") {
      v.type = PlistValue::Type::Integer;
      v.text = textUntil("integer");
    } else if (tag == "real") {
      v.type = PlistValue::Type::Real;
      v.text = textUntil("real");
    } else if (tag == "true/" || tag == "false/") {
      v.type = PlistValue::Type::Bool;
      v.flag = tag == "true/";
    } else {
      fail("unexpected <" + tag + ">");
    }
    return v;
  }

  const std::string& s_;
  size_t pos_ = 0;
};
}  // namespace

PlistValue parsePlist(const std::string& xml) { return Parser(xml).root(); }

PlistValue readPlistFile(const std::string& path) {
  // Binary mode avoids newline translation, so error offsets match the bytes on disk.
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return parsePlist(ss.str());
}

}  // namespace assetgen
