#pragma once
// A callback bound to an object: the object pointer and a member function without arguments or result.
// The framework keeps its own copy (clone) of every callback handed to it, so callers pass temporaries.

#include <memory>

namespace hdi::core {

class Callback {
public:
    virtual ~Callback() = default;
    virtual void execute() const = 0;
    virtual std::unique_ptr<Callback> clone() const = 0;
};

template <class T>
class __Callback final : public Callback {
public:
    using Member = void (T::*)();

    __Callback(T* object, Member member) : object_(object), member_(member) {}

    void execute() const override {
        if (object_ && member_) (object_->*member_)();
    }
    std::unique_ptr<Callback> clone() const override { return std::make_unique<__Callback>(*this); }

    T* object() const { return object_; }
    Member member() const { return member_; }

private:
    T* object_;
    Member member_;
};

// A callback made from any callable; handy for framework users that are not member functions.
template <class F>
class FunctionCallback final : public Callback {
public:
    explicit FunctionCallback(F f) : f_(std::move(f)) {}
    void execute() const override { f_(); }
    std::unique_ptr<Callback> clone() const override { return std::make_unique<FunctionCallback>(*this); }

private:
    F f_;
};

template <class F>
FunctionCallback<F> makeCallback(F f) {
    return FunctionCallback<F>(std::move(f));
}

// A cloned callback held by value; empty until assigned.
class CallbackHolder {
public:
    CallbackHolder() = default;
    CallbackHolder(const Callback& cb) : cb_(cb.clone()) {}
    CallbackHolder(const CallbackHolder& o) : cb_(o.cb_ ? o.cb_->clone() : nullptr) {}
    CallbackHolder(CallbackHolder&&) noexcept = default;
    CallbackHolder& operator=(const CallbackHolder& o) {
        if (this != &o) cb_ = o.cb_ ? o.cb_->clone() : nullptr;
        return *this;
    }
    CallbackHolder& operator=(CallbackHolder&&) noexcept = default;

    explicit operator bool() const { return cb_ != nullptr; }
    void operator()() const {
        if (cb_) cb_->execute();
    }
    void reset() { cb_.reset(); }

private:
    std::unique_ptr<Callback> cb_;
};

}  // namespace hdi::core
