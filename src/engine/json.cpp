#include "engine/json.h"

#include <unordered_set>
#include <vector>

namespace tt {

namespace {

// The library's DOM builder with its error hook replaced, so a bad document
// becomes a message instead of an exception, with duplicate keys caught (an
// authored file that names a field twice silently loses one otherwise) and
// with nesting capped before the deep value is built. The library's parser
// itself keeps its own stack, so only the DOM needs the cap.
class Builder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    Builder(Json& root, JsonParseError& error) : Base(root, false), failure(error) {}

    bool null() { return Value() && Base::null(); }
    bool boolean(bool v) { return Value() && Base::boolean(v); }
    bool number_integer(number_integer_t v) { return Value() && Base::number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return Value() && Base::number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return Value() && Base::number_float(v, s); }
    bool string(string_t& v) { return Value() && Base::string(v); }
    bool binary(binary_t& v) { return Value() && Base::binary(v); }

    bool start_object(std::size_t n) { return Open(false) && Base::start_object(n); }
    bool end_object() {
        steps.pop_back();
        return Base::end_object();
    }
    bool start_array(std::size_t n) { return Open(true) && Base::start_array(n); }
    bool end_array() {
        steps.pop_back();
        return Base::end_array();
    }
    bool key(string_t& k) {
        Step& object = steps.back();
        object.lastKey = k;
        if (!object.keys.insert(k).second) {
            Fail(Path(steps.size() - 1), "duplicate key '" + k + "'");
            return false;
        }
        return Base::key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> from "parse error".
        auto close = what.find("] ");
        if (failure.reason.empty()) Fail("$", close == std::string::npos ? what : what.substr(close + 2));
        return false;
    }

private:
    struct Step {
        bool array = false;
        std::size_t elements = 0;              // arrays: values seen so far
        std::string lastKey;                   // objects: the key whose value is being read
        std::unordered_set<std::string> keys;  // objects: every key seen so far
    };

    // Every value (scalars and containers alike) takes the next index of an enclosing array.
    bool Value() {
        if (!steps.empty() && steps.back().array) ++steps.back().elements;
        return true;
    }
    bool Open(bool array) {
        Value();
        if (static_cast<int>(steps.size()) >= JSON_MAX_DEPTH) {
            Fail(Path(steps.size()), "nested deeper than " + std::to_string(JSON_MAX_DEPTH) + " levels");
            return false;
        }
        Step step;
        step.array = array;
        steps.push_back(std::move(step));
        return true;
    }
    void Fail(std::string path, std::string reason) {
        failure.path = std::move(path);
        failure.reason = std::move(reason);
    }
    // "$.objects[0].children[3]" through the first levels open steps, with the
    // middle left out when it is long.
    std::string Path(std::size_t levels) const {
        std::string out = "$";
        constexpr std::size_t HEAD = 4, TAIL = 4;
        for (std::size_t i = 0; i < levels; ++i) {
            if (levels > HEAD + TAIL + 1 && i == HEAD) {
                out += "...";
                i = levels - TAIL - 1;
                continue;
            }
            const Step& s = steps[i];
            if (s.array) {
                out += '[';
                out += std::to_string(s.elements == 0 ? 0 : s.elements - 1);
                out += ']';
            } else if (!s.lastKey.empty()) {
                out += '.';
                out += s.lastKey;
            }
        }
        return out;
    }

    JsonParseError& failure;
    std::vector<Step> steps;
};

}  // namespace

std::string JsonParseError::Text() const {
    return path == "$" ? reason : path + ": " + reason;
}

bool ParseJson(std::string_view text, Json& out, JsonParseError& error) {
    out = Json();
    error = JsonParseError{};
    Json parsed;
    Builder builder(parsed, error);
    bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                              false);
    if (!ok || !error.reason.empty()) {
        if (error.reason.empty()) error.reason = "parse error";
        return false;
    }
    out = std::move(parsed);
    return true;
}

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    JsonParseError e;
    bool ok = ParseJson(text, out, e);
    error = ok ? std::string() : e.Text();
    return ok;
}

Json ParseJsonOrDiscarded(std::string_view text) {
    Json doc;
    JsonParseError error;
    if (!ParseJson(text, doc, error)) return Json(Json::value_t::discarded);
    return doc;
}

const char* JsonKindName(const Json& v) {
    switch (v.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "true or false";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::null:
            return "null";
        default:
            return "an unsupported value";
    }
}

}  // namespace tt
