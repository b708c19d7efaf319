// class_values.h: the game's class-level values, one set per engine. A few values belong to a
// behaviour class rather than to any of its objects (the loading scene's destination flags, the
// in-memory currency totals): they outlive every scene load. Kept as statics they would be one set
// per process, and two engines in one process (a test playing two battles side by side, the
// balance tool's battles on threads) would write each other's. Each engine keeps its own instead:
// a class declares its values as a plain struct and reaches them through GameApi::class_values<T>().
// Depends on the standard library only.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace host {

class ClassValues {
public:
    ClassValues() = default;
    ClassValues(const ClassValues&) = delete;
    ClassValues& operator=(const ClassValues&) = delete;

    // This engine's T, value-initialised on first use (a run starts with every value at its
    // default) and kept as long as the engine.
    template <class T>
    T& get() {
        static const size_t slot = next_slot();  // one per type, the same in every engine
        if (slot >= values_.size()) values_.resize(slot + 1);
        std::unique_ptr<Holder>& held = values_[slot];
        if (!held) held = std::make_unique<Value<T>>();
        return static_cast<Value<T>&>(*held).value;
    }

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <class T>
    struct Value final : Holder {
        T value{};
    };
    // Numbers the types in the order they are first asked for, on any thread.
    static size_t next_slot();
    std::vector<std::unique_ptr<Holder>> values_;
};

}  // namespace host
