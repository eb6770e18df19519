// What a call on the system gives back: its value, or why it failed. The data
// folder and the writers built on it answer with these instead of -1 and a
// global errno, so that the reason cannot be lost or overwritten on its way
// to whoever tells the user (the one place that turns it into a run-time
// error is RaiseFailedCall, platform/runtime_error.h).
//
// C++20 has no std::expected; Result<T, E> is the small part of it used
// here: a value of T, or an error of E, and nothing else.
#pragma once
#include <cerrno>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace spokepad {

// The errno a failed system call set; never 0.
struct SystemError {
  int number = EIO;
};

// The failure that the system call just made reported through errno.
inline SystemError LastSystemError() {
  return SystemError{errno != 0 ? errno : EIO};
}

template <typename T, typename E = SystemError>
class [[nodiscard]] Result {
 public:
  Result(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : outcome_(std::in_place_index<1>, std::move(error)) {}

  bool ok() const { return outcome_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // The value; asking for it after a failure is a fault of the program.
  T& value() & {
    CheckOk();
    return std::get<0>(outcome_);
  }
  const T& value() const& {
    CheckOk();
    return std::get<0>(outcome_);
  }
  T&& value() && {
    CheckOk();
    return std::get<0>(std::move(outcome_));
  }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T value_or(T fallback) const& { return ok() ? std::get<0>(outcome_) : std::move(fallback); }

  // Why it failed; asking after a success is a fault of the program.
  const E& error() const {
    if (ok()) throw std::logic_error("the error of a call that succeeded");
    return std::get<1>(outcome_);
  }

 private:
  void CheckOk() const {
    if (!ok()) throw std::logic_error("the value of a call that failed");
  }
  std::variant<T, E> outcome_;
};

// A call that gives nothing back but whether it worked.
template <typename E>
class [[nodiscard]] Result<void, E> {
 public:
  Result() = default;
  Result(E error) : error_(std::move(error)), failed_(true) {}

  bool ok() const { return !failed_; }
  explicit operator bool() const { return ok(); }
  const E& error() const {
    if (ok()) throw std::logic_error("the error of a call that succeeded");
    return error_;
  }

 private:
  E error_{};
  bool failed_ = false;
};

template <typename T>
using SystemResult = Result<T, SystemError>;
using SystemStatus = Result<void, SystemError>;

// The errno of a failed result, 0 for one that succeeded: for messages and
// tests that only ask which errno it was.
template <typename T>
int ErrnoOf(const SystemResult<T>& result) {
  return result.ok() ? 0 : result.error().number;
}

}  // namespace spokepad
