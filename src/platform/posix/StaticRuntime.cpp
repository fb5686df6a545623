// What the program gives the C++ runtime it links statically in place of two of its parts, to
// spare every run their cost at start-up (cmake/StaticRuntime.cmake wraps the calls with the
// linker's --wrap, in the program and its static runtime only: the shared libraries, the C
// library's own calls among them, keep the originals).
//
// The reserve for exceptions: the runtime sets aside a block at start-up from which it throws
// once the heap is exhausted. From the C library's heap that first allocation alone costs three
// system calls and the heap's set-up, while the program itself never takes memory from the heap:
// the first block asked for that fits is this one, in static storage, every other goes to the C
// library.
//
// The type names of the runtime's last message: an exception that nothing catches ends the
// process with a message that names its type, and the demangler that spells that name as the
// source does would cost about 220 relocations at every start. The message names it as the
// compiler does instead (mangled); no run of a working program gets there.

#include <cstddef>
#include <cstring>

extern "C" {
void* __real_malloc(std::size_t size);
void __real_free(void* block);
void* __real_realloc(void* block, std::size_t size);
void* __wrap_malloc(std::size_t size);
void __wrap_free(void* block);
void* __wrap_realloc(void* block, std::size_t size);
char* __wrap___cxa_demangle(const char* name, char* buffer, std::size_t* length, int* status);
}

namespace {

// The runtime's reserve: 64 exceptions of 1 KiB and their headers with 64-bit pointers, 32 of
// 512 bytes with 32-bit ones. A larger one comes from the heap as before.
constexpr std::size_t kReserveBytes = sizeof(void*) >= 8 ? 80 * 1024 : 24 * 1024;
alignas(std::max_align_t) unsigned char reserve[kReserveBytes];
bool reserveTaken = false;

}  // namespace

void* __wrap_malloc(std::size_t size) {
  if (!reserveTaken && size <= kReserveBytes) {
    reserveTaken = true;
    return reserve;
  }
  return __real_malloc(size);
}

// The reserve is the runtime's to the end; given back (at the end under a memory checker), it is
// simply not used again.
void __wrap_free(void* block) {
  if (block != reserve) __real_free(block);
}

void* __wrap_realloc(void* block, std::size_t size) {
  if (block != reserve) return __real_realloc(block, size);
  void* moved = __real_malloc(size);
  if (moved != nullptr) std::memcpy(moved, reserve, size < kReserveBytes ? size : kReserveBytes);
  return moved;
}

// Fails as the demangler does on a name it cannot read (-2): the caller prints the name as given.
char* __wrap___cxa_demangle(const char*, char*, std::size_t*, int* status) {
  if (status != nullptr) *status = -2;
  return nullptr;
}
