// XML property lists: a writer for the sheets, character maps and particle files the generator
// makes, and a small reader so the generator (and its tests) can check what was written.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace assetgen {

class PlistWriter {
 public:
  PlistWriter();
  void beginDict();
  void endDict();
  void key(const std::string& k);
  void string(const std::string& s);
  void integer(long long v);
  void real(double v);
  void boolean(bool v);
  // Shorthands for a key followed by its value.
  void entry(const std::string& k, const std::string& s) { key(k), string(s); }
  void entryInt(const std::string& k, long long v) { key(k), integer(v); }
  void entryReal(const std::string& k, double v) { key(k), real(v); }
  std::string finish();

 private:
  void indent();
  std::string out_;
  int depth_ = 0;
};

std::string xmlEscape(const std::string& s);

// Parsed value: a tree of dicts, arrays and scalars (scalars keep their text).
struct PlistValue {
  enum class Type { Dict, Array, String, Integer, Real, Bool } type = Type::String;
  std::string text;
  bool flag = false;
  std::map<std::string, PlistValue> dict;
  std::vector<PlistValue> array;
  const PlistValue* find(const std::string& k) const;
};

// Parses the root value of a plist document; throws std::runtime_error on malformed input.
PlistValue parsePlist(const std::string& xml);
PlistValue readPlistFile(const std::string& path);

}  // namespace assetgen
