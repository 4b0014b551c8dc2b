#pragma once

// The coroutine support types under one name: the standard header where the library has it,
// the experimental one of older libc++ (the browser build's) otherwise.
#if __has_include(<coroutine>)
#include <coroutine>
namespace vantrel {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace vantrel
#else
#include <experimental/coroutine>
namespace vantrel {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace vantrel
#endif
