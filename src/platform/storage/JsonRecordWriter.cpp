#include "platform/storage/JsonRecordWriter.h"

namespace platform::json_writer_detail {

void AppendEscapedString(std::string& out, std::string_view text) {
    // Rare (names with quotes, accents, bytes that are not UTF-8): the library's own escaping.
    out += nlohmann::ordered_json(std::string(text))
               .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform::json_writer_detail
