#pragma once
// The software GL driver (Mesa's llvmpipe) takes and gives back megabytes of vertex memory for
// every large draw. With the C library's default thresholds that memory goes back to the system
// each frame and comes again as fresh pages the next, and the page faults cost more than the
// drawing. The desktop GL front ends call this once, before their context: freed memory is then
// kept by the process for the next frame. Nothing on a C library without these settings.
namespace engine {

void KeepDriverMemoryForReuse();

}  // namespace engine
