#pragma once
// A callable bound to a free function, or to an object and one of its member functions. Two
// delegates bound to the same object and method compare equal, so a handler can be removed by
// building an equal one anew. Lambdas may be wrapped too; they compare equal only to copies of
// themselves.
#include <functional>
#include <memory>
#include <utility>

namespace engine {

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    /// Binds a free function known at compile time: Delegate<void()>::Bind<&Function>().
    template <R (*Function)(Args...)>
    static Delegate Bind() {
        Delegate d;
        d.stub_ = &FreeStub<Function>;
        return d;
    }
    /// Binds a member function to an object: Delegate<void(int)>::Bind<&Class::Method>(object).
    template <auto Method, class C>
    static Delegate Bind(C* object) {
        Delegate d;
        d.object_ = const_cast<void*>(static_cast<const void*>(object));
        d.stub_ = &MemberStub<Method, C>;
        return d;
    }
    /// Wraps any callable; equal only to copies of this delegate.
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                                std::is_invocable_r_v<R, F&, Args...>>>
    Delegate(F&& callable)
        : callable_(std::make_shared<std::function<R(Args...)>>(std::forward<F>(callable))) {}

    R operator()(Args... args) const {
        if (callable_) return (*callable_)(std::forward<Args>(args)...);
        return stub_(object_, std::forward<Args>(args)...);
    }
    explicit operator bool() const { return stub_ != nullptr || (callable_ && *callable_); }
    bool operator==(const Delegate& other) const {
        if (callable_ || other.callable_) return callable_ == other.callable_;
        return object_ == other.object_ && stub_ == other.stub_;
    }
    /// The bound object, or null for free functions and wrapped callables.
    void* target() const { return object_; }

private:
    using Stub = R (*)(void*, Args...);
    void* object_ = nullptr;
    Stub stub_ = nullptr;
    std::shared_ptr<std::function<R(Args...)>> callable_;

    template <R (*Function)(Args...)>
    static R FreeStub(void*, Args... args) {
        return Function(std::forward<Args>(args)...);
    }
    template <auto Method, class C>
    static R MemberStub(void* object, Args... args) {
        return (static_cast<C*>(object)->*Method)(std::forward<Args>(args)...);
    }
};

}  // namespace engine
