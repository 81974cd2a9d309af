/*
 * Reports failure in both directions and leaves the output string untouched.
 */
#include "engine/net/Gzip.hpp"

namespace engine::net {

bool Gzip(const std::string&, std::string&) { return false; }
bool Gunzip(const std::string&, std::string&) { return false; }

}  // namespace engine::net
