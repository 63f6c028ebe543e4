#include "engine/DataJson.h"

#include <algorithm>

#include "engine/Log.h"

using nlohmann::json;

namespace {

// Line and column (both from 1) of a byte offset.
void LineAndColumn(std::string_view text, size_t byte, size_t& line, size_t& column) {
  line = 1;
  column = 1;
  const size_t end = std::min(byte, text.size());
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
}

// Keeps only the parser's own words ("syntax error while parsing value - ..."),
// cut short: they quote the token, which may be megabytes long.
std::string ParserWords(const json::exception& e) {
  std::string what = e.what();
  if (const size_t p = what.find(": "); p != std::string::npos) what = what.substr(p + 2);
  return Log::Excerpt(what, 160);
}

struct TooDeep {};

}  // namespace

DataJsonResult ParseDataJson(std::string_view text, std::string_view sourceName) {
  DataJsonResult r;
  const std::string name(sourceName);
  const json::parser_callback_t bound = [](int depth, json::parse_event_t event, json&) {
    if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
        depth >= kMaxDataJsonDepth)
      throw TooDeep{};
    return true;
  };
  try {
    r.value = json::parse(text.begin(), text.end(), bound);
  } catch (const json::parse_error& e) {
    // The parser reports the byte just past where it stopped; name the byte it choked on.
    const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    size_t line, column;
    LineAndColumn(text, byte, line, column);
    r.error = name + ": syntax error at line " + std::to_string(line) + ", column " + std::to_string(column) +
              " (byte " + std::to_string(byte) + "): " + ParserWords(e);
  } catch (const json::exception& e) {
    r.error = name + ": " + ParserWords(e);  // a number too large for a double, say
  } catch (const TooDeep&) {
    r.error = name + ": nested deeper than " + std::to_string(kMaxDataJsonDepth) + " levels";
  }
  if (!r) r.value = nullptr;
  return r;
}
