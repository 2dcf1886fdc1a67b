// A property-list value: null, boolean, integer, real, string, array or dictionary.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Dict };

    Value() = default;
    explicit Value(bool b);
    explicit Value(long long i);
    explicit Value(double d);
    explicit Value(std::string s);
    explicit Value(ValueVector v);
    explicit Value(ValueMap m);

    Type getType() const { return m_type; }
    bool isNull() const { return m_type == Type::Null; }

    // Conversions never fail: numbers from strings parse as far as they go, else 0.
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    // Empty containers when the value is of another type.
    const ValueVector& asVector() const;
    const ValueMap& asMap() const;

private:
    Type m_type = Type::Null;
    bool m_bool = false;
    long long m_int = 0;
    double m_real = 0.0;
    std::string m_string;
    std::shared_ptr<ValueVector> m_vector;
    std::shared_ptr<ValueMap> m_map;
};

}  // namespace eng
