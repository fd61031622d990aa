#pragma once
// The error boundary of every slot and event handler that can throw. Qt does
// not carry exceptions through its signal, slot and event code (its libraries
// here are built without unwind tables, so their cleanups would be skipped),
// so an error must stop at the edge of our own code: the guard catches it,
// hands it to the application's exception handler (the error dialog and the
// error log) and returns normally. CrixApplication::notify() stays as the last
// resort for an error that escapes anyway.
//
//   connect(button, &QAbstractButton::clicked, this, crix::guard(this, &TfrmX::btnSaveClick));
//   connect(timer, &QTimer::timeout, this, crix::guard([this] { reload(); }));
//   void TfrmX::closeEvent(QCloseEvent* e) { crix::guarded([&] { ... }); }

#include "app/CrixApplication.h"

#include <concepts>
#include <functional>
#include <utility>

namespace crix {

// Runs fn; an exception it throws is reported and swallowed. True when fn
// returned normally.
template <class F>
bool guarded(F&& fn) noexcept
{
    try {
        std::invoke(std::forward<F>(fn));
        return true;
    } catch (...) {
        try {
            CrixApplication::reportCurrentException();
        } catch (...) {
            // The reporter must never throw; if it does, there is nowhere
            // left to report to.
        }
    }
    return false;
}

// A slot for connect() that runs fn inside the guard. The slot takes exactly
// the arguments fn can take, so it can be connected to any signal whose
// arguments fn accepts (Qt drops the trailing ones fn does not take).
template <class F>
auto guard(F fn)
{
    return [fn = std::move(fn)](auto&&... args) mutable
        requires std::invocable<F&, decltype(args)...>
    {
        guarded([&] { std::invoke(fn, std::forward<decltype(args)>(args)...); });
    };
}

// A slot that calls a member function of obj inside the guard.
template <class Obj, class C, class R, class... A>
auto guard(Obj* obj, R (C::*method)(A...))
{
    return [obj, method](A... args) { guarded([&] { (obj->*method)(std::forward<A>(args)...); }); };
}

template <class Obj, class C, class R, class... A>
auto guard(Obj* obj, R (C::*method)(A...) const)
{
    return [obj, method](A... args) { guarded([&] { (obj->*method)(std::forward<A>(args)...); }); };
}

} // namespace crix
