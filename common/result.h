#pragma once

// The one way in which Clipmaven's operations report failure: a Result holds
// either the value asked for or the reason why there is none. It is spelt
// like C++23's std::expected (has_value, value, error, Failure standing in
// for std::unexpected), so that it can give way to it once the compilers we
// build with offer it.
//
//     common::Result<Config, std::string> Load();
//     if (auto loaded = Load()) { Use(*loaded); } else { Tell(loaded.error()); }
//
// Asking a Result for the side it does not hold (value() of a failure,
// error() of a success) is a programming error; it throws
// std::bad_variant_access or std::bad_optional_access.

#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace common {

// A reason on its way into a Result: `return Failure(reason);`.
template <typename Reason>
class Failure {
public:
    explicit Failure(Reason reason) : reason_(std::move(reason)) {}

    const Reason& error() const& { return reason_; }
    Reason&& error() && { return std::move(reason_); }

private:
    Reason reason_;
};

template <typename Reason>
Failure(Reason) -> Failure<Reason>;

template <typename T, typename Reason>
class [[nodiscard]] Result {
public:
    template <typename U = T,
              typename = std::enable_if_t<!std::is_same_v<std::remove_cvref_t<U>, Result> &&
                                          std::is_constructible_v<T, U&&>>>
    Result(U&& value) : held_(std::in_place_index<0>, std::forward<U>(value)) {}
    template <typename R, typename = std::enable_if_t<std::is_constructible_v<Reason, R&&>>>
    Result(Failure<R> failure) : held_(std::in_place_index<1>, std::move(failure).error()) {}

    bool has_value() const { return held_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(held_); }
    const T& value() const& { return std::get<0>(held_); }
    T&& value() && { return std::get<0>(std::move(held_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Reason& error() const& { return std::get<1>(held_); }
    Reason&& error() && { return std::get<1>(std::move(held_)); }

private:
    // By index, so that T and Reason may be the same type.
    std::variant<T, Reason> held_;
};

// The result of an operation that gives nothing back when it succeeds.
// A default-constructed one is a success: `return {};`.
template <typename Reason>
class [[nodiscard]] Result<void, Reason> {
public:
    Result() = default;
    template <typename R, typename = std::enable_if_t<std::is_constructible_v<Reason, R&&>>>
    Result(Failure<R> failure) : reason_(std::move(failure).error()) {}

    bool has_value() const { return !reason_.has_value(); }
    explicit operator bool() const { return has_value(); }

    const Reason& error() const& { return reason_.value(); }
    Reason&& error() && { return std::move(reason_).value(); }

private:
    std::optional<Reason> reason_;
};

}  // namespace common
