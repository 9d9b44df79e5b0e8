/*
 * Calls a component's member functions by name, fitting one variant argument to whatever parameter
 * each function takes. The signature of the member pointer in each listed pair picks the Entry
 * constructor, which wraps the pointer in a lambda that does the conversion. Call finds the entry
 * by name and runs that lambda on the component.
 */
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Platform/Core/Ref.h"

class Component;
class GameObject;

// The argument a button binding, slider callback or animation event hands to an operation.
using OperationArgument = std::variant<std::monostate, int, float, std::string, Ref<GameObject>>;

// A component class's public operations, listed by name once. Delayed calls, button bindings,
// slider callbacks and animation events all dispatch through it.
class OperationTable {
public:
    virtual ~OperationTable() = default;
    // False when the class has no operation of that name.
    virtual bool Call(Component& component, std::string_view name, const OperationArgument& argument) const = 0;
    virtual bool Has(std::string_view name) const = 0;
};

template <class T>
class Operations final : public OperationTable {
public:
    struct Entry {
        // A view, not a copy: the named text must outlive the table, as a string literal does.
        std::string_view name;
        std::function<void(T&, const OperationArgument&)> call;

        Entry(std::string_view n, void (T::*op)())
            : name(n), call([op](T& self, const OperationArgument&) { (self.*op)(); }) {}
        Entry(std::string_view n, void (T::*op)(int))
            : name(n), call([op](T& self, const OperationArgument& arg) { (self.*op)(AsInt(arg)); }) {}
        Entry(std::string_view n, void (T::*op)(float))
            : name(n), call([op](T& self, const OperationArgument& arg) { (self.*op)(AsFloat(arg)); }) {}
        // The flag goes through AsInt, so int 2 arrives as true, while float 0.5 truncates to 0
        // and arrives as false.
        Entry(std::string_view n, void (T::*op)(bool))
            : name(n), call([op](T& self, const OperationArgument& arg) { (self.*op)(AsInt(arg) != 0); }) {}
        Entry(std::string_view n, void (T::*op)(const std::string&))
            : name(n), call([op](T& self, const OperationArgument& arg) { (self.*op)(AsString(arg)); }) {}
        Entry(std::string_view n, void (T::*op)(GameObject*))
            : name(n), call([op](T& self, const OperationArgument& arg) { (self.*op)(AsObject(arg)); }) {}
    };

    Operations(std::initializer_list<Entry> list) : entries(list) {}

    bool Call(Component& component, std::string_view name, const OperationArgument& argument) const override {
        const Entry* entry = Find(name);
        // The cast is unchecked: the caller must pass a component that really is a T.
        if (entry) entry->call(static_cast<T&>(component), argument);
        return entry != nullptr;
    }
    bool Has(std::string_view name) const override { return Find(name) != nullptr; }

private:
    // Scans in list order, so the first of two entries with the same name wins.
    const Entry* Find(std::string_view name) const {
        for (const Entry& entry : entries) {
            if (entry.name == name) return &entry;
        }
        return nullptr;
    }
    static int AsInt(const OperationArgument& arg) {
        if (const int* i = std::get_if<int>(&arg)) return *i;
        // Truncates towards zero: 2.9 becomes 2 and -2.9 becomes -2.
        if (const float* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        // An empty, string or object argument counts as 0; the other conversions likewise fall
        // back to a default instead of failing.
        return 0;
    }
    static float AsFloat(const OperationArgument& arg) {
        if (const float* f = std::get_if<float>(&arg)) return *f;
        if (const int* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return 0.0f;
    }
    static std::string AsString(const OperationArgument& arg) {
        if (const std::string* s = std::get_if<std::string>(&arg)) return *s;
        return {};
    }
    static GameObject* AsObject(const OperationArgument& arg) {
        // Get gives null once the object is destroyed, so the operation must accept null.
        if (const Ref<GameObject>* o = std::get_if<Ref<GameObject>>(&arg)) return o->Get();
        return nullptr;
    }

    std::vector<Entry> entries;
};
