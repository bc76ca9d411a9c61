// Coroutine shim: the one place that knows where the coroutine library lives.
// Desktop toolchains ship <coroutine>; the web toolchain's libc++ ships only
// <experimental/coroutine> (namespace std::experimental). Everything else
// includes this header and spells the types as tt::coro::*. Routines never
// use symmetric transfer (an await_suspend returning a handle): WebAssembly
// without the tail-call feature cannot compile it, so the scheduler resumes
// frames one after another instead.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
namespace tt::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace tt::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
#if defined(__clang__)
// This toolchain's only coroutine library is the experimental one; its deprecation note is noise here.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace tt::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace tt::coro
#else
#error "no coroutine support in this standard library"
#endif
