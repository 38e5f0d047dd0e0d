#pragma once
// The one way a lower library reaches what a higher library (or a test) provides: a small
// interface, named for what the lower part needs, derives from Registered<Interface>; the
// provider sets its implementation when it starts and sets the previous one back when it goes.
// While none is set, the lower part does without (each interface says what that means).
//
//   class SceneGraphics : public Registered<SceneGraphics> { ... };
//   SceneGraphics* previous = SceneGraphics::set(&myGraphics);
//   if (SceneGraphics* graphics = SceneGraphics::get()) graphics->clear(colour);
#include <utility>

template <class Interface>
class Registered {
public:
    // Makes the implementation the registered one (null: none); returns the one it replaces.
    static Interface* set(Interface* implementation) { return std::exchange(registered, implementation); }
    // The registered implementation, or null.
    static Interface* get() { return registered; }

protected:
    ~Registered() = default;

private:
    static inline Interface* registered = nullptr;
};
