// Func<R(Args...)>: a copyable callable with inline storage, used for every
// engine callback (events, tween completions, delayed actions) so that
// subscribing and invoking in steady play does not touch the heap. Callables
// larger than the inline buffer fall back to one heap block.
#pragma once
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace tt {

// N is the inline buffer's size in bytes. Only the function-signature form below is defined, so
// any other Sig fails to compile.
template <class Sig, std::size_t N = 48>
class Func;

template <class R, class... A, std::size_t N>
class Func<R(A...), N> {
public:
    Func() = default;
    Func(std::nullptr_t) {}
    // Excluding Func itself leaves copies of a non-const Func to the copy constructor; this
    // template would otherwise match better and wrap one Func inside another. Invocability is
    // tested on D& because the stored callable is called as an lvalue.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, Func> && std::is_invocable_r_v<R, D&, A...>>>
    Func(F&& f) {
        // Moving a Func is noexcept and runs D's move constructor when D is inline, so a D that
        // may throw there goes to the heap. With N = 48, a lambda capturing six 8-byte pointers
        // fits, while one capturing seven (56 bytes) does not.
        if constexpr (sizeof(D) <= N && alignof(D) <= alignof(std::max_align_t) &&
                      std::is_nothrow_move_constructible_v<D>) {
            new (buf) D(std::forward<F>(f));
            ops = &InlineOps<D>::table;
        } else {
            *reinterpret_cast<D**>(buf) = new D(std::forward<F>(f));
            ops = &HeapOps<D>::table;
        }
    }
    Func(const Func& o) {
        if (o.ops) {
            o.ops->copy(o.buf, buf);
            ops = o.ops;
        }
    }
    Func(Func&& o) noexcept {
        if (o.ops) {
            o.ops->move(o.buf, buf);
            ops = o.ops;
            // The move has already destroyed the source's callable or taken over its pointer, so o
            // must become empty or its destructor would release it a second time.
            o.ops = nullptr;
        }
    }
    Func& operator=(const Func& o) {
        if (this != &o) {
            // Copies into a temporary first: if the copy throws, this Func still holds its old
            // callable.
            Func tmp(o);
            *this = std::move(tmp);
        }
        return *this;
    }
    Func& operator=(Func&& o) noexcept {
        if (this != &o) {
            Reset();
            if (o.ops) {
                o.ops->move(o.buf, buf);
                ops = o.ops;
                o.ops = nullptr;
            }
        }
        return *this;
    }
    ~Func() { Reset(); }

    void Reset() {
        if (ops) {
            ops->destroy(buf);
            ops = nullptr;
        }
    }
    explicit operator bool() const { return ops != nullptr; }
    // Must not be called while empty, since ops is then null. The const_cast lets a const Func run
    // a callable that changes its own state.
    R operator()(A... a) const { return ops->invoke(const_cast<unsigned char*>(buf), std::forward<A>(a)...); }

private:
    struct Ops {
        R (*invoke)(void*, A&&...);
        void (*copy)(const void*, void*);
        void (*move)(void*, void*);
        void (*destroy)(void*);
    };
    template <class D>
    struct InlineOps {
        static R Invoke(void* p, A&&... a) { return (*static_cast<D*>(p))(std::forward<A>(a)...); }
        static void Copy(const void* s, void* d) { new (d) D(*static_cast<const D*>(s)); }
        static void Move(void* s, void* d) {
            new (d) D(std::move(*static_cast<D*>(s)));
            static_cast<D*>(s)->~D();
        }
        static void Destroy(void* p) { static_cast<D*>(p)->~D(); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };
    template <class D>
    struct HeapOps {
        static D* Get(const void* p) { return *static_cast<D* const*>(p); }
        static R Invoke(void* p, A&&... a) { return (*Get(p))(std::forward<A>(a)...); }
        static void Copy(const void* s, void* d) { *static_cast<D**>(d) = new D(*Get(s)); }
        // Hands over the pointer without touching the callable, so its address stays the same.
        static void Move(void* s, void* d) { *static_cast<D**>(d) = Get(s); }
        static void Destroy(void* p) { delete Get(p); }
        static constexpr Ops table{&Invoke, &Copy, &Move, &Destroy};
    };

    alignas(std::max_align_t) unsigned char buf[N] = {};
    const Ops* ops = nullptr;
};

using Action = Func<void()>;

}  // namespace tt
