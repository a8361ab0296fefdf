#pragma once
// The coroutine support library. The browser build's standard library (libc++ 13) has it only as
// <experimental/coroutine>, in std::experimental, where its compiler also looks for it; the names
// the routines use are brought into std there so the rest of the code reads the same everywhere.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
