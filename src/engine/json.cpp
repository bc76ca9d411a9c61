#include "engine/json.h"

#include <vector>

namespace tt {

namespace {

// The library's DOM builder with its error hook replaced, so a bad document
// becomes a message instead of an exception, and with duplicate keys caught
// (an authored file that names a field twice silently loses one otherwise).
class Builder : public nlohmann::detail::json_sax_dom_parser<Json> {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<Json>;
    Builder(Json& root, std::string& error) : Base(root, false), message(error) {}

    bool start_object(std::size_t n) {
        keys.emplace_back();
        return Base::start_object(n);
    }
    bool end_object() {
        keys.pop_back();
        return Base::end_object();
    }
    bool key(string_t& k) {
        auto& seen = keys.back();
        for (const std::string& s : seen)
            if (s == k) {
                message = "duplicate key '" + k + "'";
                return false;
            }
        seen.push_back(k);
        return Base::key(k);
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex) {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." -> from "parse error".
        auto close = what.find("] ");
        message = close == std::string::npos ? what : what.substr(close + 2);
        return false;
    }

private:
    std::string& message;
    std::vector<std::vector<std::string>> keys;
};

}  // namespace

bool ParseJson(std::string_view text, Json& out, std::string& error) {
    out = Json();
    error.clear();
    Json parsed;
    Builder builder(parsed, error);
    bool ok = Json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true,
                              false);
    if (!ok || !error.empty()) {
        if (error.empty()) error = "parse error";
        return false;
    }
    out = std::move(parsed);
    return true;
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
