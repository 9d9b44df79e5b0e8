#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "Platform/Core/Component.h"
#include "Platform/Core/ComponentType.h"

// The world's components by class, for searches and type checks. It lists the components of the
// objects a scene search sees (active, not on their way out), each class's in the order the world
// lists objects and each object its components, and remembers which classes derive from which.
class ComponentIndex {
public:
    void Add(Component& component);
    void Remove(Component& component);

    // Whether the component is a T (or derives from one).
    template <class T>
    bool Is(const Component& component) {
        const ComponentTypeId concrete = component.typeId;
        const ComponentTypeId query = ComponentTypes::Of<T>();
        if (concrete == query) return true;
        int8_t& known = Relation(query, concrete);
        if (known == kUnknown) known = dynamic_cast<const T*>(&component) ? kDerived : kUnrelated;
        return known == kDerived;
    }

    template <class T>
    std::vector<T*> FindAll() {
        std::vector<T*> found;
        const std::vector<const std::vector<Component*>*> lists = ListsOf<T>();
        if (lists.size() == 1) {
            found.reserve(lists.front()->size());
            for (Component* component : *lists.front()) found.push_back(Downcast<T>(component));
            return found;
        }
        std::vector<Component*> merged;
        for (const auto* list : lists) merged.insert(merged.end(), list->begin(), list->end());
        std::sort(merged.begin(), merged.end(), ListedBefore);
        found.reserve(merged.size());
        for (Component* component : merged) found.push_back(Downcast<T>(component));
        return found;
    }

    template <class T>
    T* FindFirst() {
        Component* first = nullptr;
        for (const auto* list : ListsOf<T>()) {
            if (!first || ListedBefore(list->front(), first)) first = list->front();
        }
        return first ? Downcast<T>(first) : nullptr;
    }

    template <class T>
    static T* Downcast(Component* component) {
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }

private:
    static constexpr int8_t kUnknown = 0;
    static constexpr int8_t kDerived = 1;
    static constexpr int8_t kUnrelated = 2;

    // Object creation order first, then the object's own component order.
    static bool ListedBefore(const Component* a, const Component* b);
    int8_t& Relation(ComponentTypeId query, ComponentTypeId concrete) {
        if (query < relations.size() && concrete < relations[query].size()) return relations[query][concrete];
        return GrowRelations(query, concrete);
    }
    int8_t& GrowRelations(ComponentTypeId query, ComponentTypeId concrete);

    // Which classes a search for one class reads. A class is checked once it has a component to
    // check with; until then it waits among the unchecked.
    struct Search {
        std::vector<ComponentTypeId> matching;
        std::vector<ComponentTypeId> unchecked;
        size_t classesSeen = 0;
    };

    // The non-empty per-class lists whose class is a T.
    template <class T>
    std::vector<const std::vector<Component*>*> ListsOf() {
        Search& search = SearchFor(ComponentTypes::Of<T>());
        std::erase_if(search.unchecked, [&](ComponentTypeId concrete) {
            const std::vector<Component*>& list = byType[concrete];
            if (list.empty()) return false;
            if (Is<T>(*list.front())) search.matching.push_back(concrete);
            return true;
        });
        std::vector<const std::vector<Component*>*> lists;
        for (const ComponentTypeId concrete : search.matching) {
            if (!byType[concrete].empty()) lists.push_back(&byType[concrete]);
        }
        return lists;
    }
    Search& SearchFor(ComponentTypeId query);

    std::vector<std::vector<Component*>> byType;  // by concrete class id
    std::vector<std::vector<int8_t>> relations;  // [query][concrete]
    std::vector<Search> searches;  // by query class id
};
