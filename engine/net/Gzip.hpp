#pragma once
// A request body compressed for "Content-Encoding: gzip". The desktop compresses with zlib; the
// browser build has no zlib and sends bodies as they are (Gzip answers false there).
#include <string>

namespace engine::net {

// Compresses text into out; false (out untouched) when this build can't compress.
bool Gzip(const std::string& text, std::string& out);
// The reverse, for tools and tests: false when data is not gzip (or this build can't decompress).
bool Gunzip(const std::string& data, std::string& out);

}  // namespace engine::net
