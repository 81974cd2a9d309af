/*
 * Compresses and expands whole strings in the gzip format through zlib. Gzip makes a single
 * deflate call into a buffer sized up front, while Gunzip, which cannot know the size of its
 * result, loops over a fixed chunk. Both assign out on success alone, so a failed call leaves the
 * caller's string as it was.
 */
#include "engine/net/Gzip.hpp"

#include <zlib.h>

namespace engine::net {

bool Gzip(const std::string& text, std::string& out) {
  z_stream stream{};
  // 15 window bits plus 16: a gzip header and trailer around the deflate stream.
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
  // deflateBound gives the worst-case size, so the one Z_FINISH call below has room to reach
  // Z_STREAM_END.
  std::string compressed(deflateBound(&stream, static_cast<uLong>(text.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
  stream.avail_in = static_cast<uInt>(text.size());
  stream.next_out = reinterpret_cast<Bytef*>(compressed.data());
  stream.avail_out = static_cast<uInt>(compressed.size());
  const int result = deflate(&stream, Z_FINISH);
  compressed.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) return false;
  out = std::move(compressed);
  return true;
}

bool Gunzip(const std::string& data, std::string& out) {
  z_stream stream{};
  if (inflateInit2(&stream, 15 + 16) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  std::string text;
  char chunk[16384];
  int result = Z_OK;
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof(chunk);
    result = inflate(&stream, Z_NO_FLUSH);
    // Appended before the result is judged, because the call that returns Z_STREAM_END can also
    // deliver bytes: a text of 20000 bytes may come as 16384 and then 3616.
    text.append(chunk, sizeof(chunk) - stream.avail_out);
    if (result == Z_BUF_ERROR && stream.avail_in == 0) break;
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) return false;
  out = std::move(text);
  return true;
}

}  // namespace engine::net
