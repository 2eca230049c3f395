#pragma once
// The standard coroutine library under its C++20 names. GCC 12 ships <coroutine>; the libc++ of
// the WebAssembly toolchain (clang 14) has it only as <experimental/coroutine>, whose names are
// brought into std here so that the routine code reads the same on both.
#if __has_include(<coroutine>)
#include <coroutine>
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#else
#error "no coroutine library"
#endif
