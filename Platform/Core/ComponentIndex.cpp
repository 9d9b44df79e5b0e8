/*
 * Keeps one sorted component list per concrete class, plus cached answers about which classes
 * match a search. The tables are indexed by type id and grow on demand.
 */
#include "Platform/Core/ComponentIndex.h"

#include "Platform/Core/GameObject.h"

// Object 3's component 9 comes before object 5's component 6, because the owner's id decides
// first.
bool ComponentIndex::ListedBefore(const Component* a, const Component* b) {
    const uint64_t ownerA = a->gameObject().InstanceId();
    const uint64_t ownerB = b->gameObject().InstanceId();
    if (ownerA != ownerB) return ownerA < ownerB;
    return a->InstanceId() < b->InstanceId();
}

// The owner and typeId must be set by now, as they choose the place and the list.
void ComponentIndex::Add(Component& component) {
    if (component.indexed) return;
    component.indexed = true;
    if (byType.size() <= component.typeId) byType.resize(component.typeId + 1);
    std::vector<Component*>& list = byType[component.typeId];
    // Nearly always the newest: an append.
    list.insert(std::upper_bound(list.begin(), list.end(), &component, ListedBefore), &component);
}

void ComponentIndex::Remove(Component& component) {
    if (!component.indexed) return;
    component.indexed = false;
    std::vector<Component*>& list = byType[component.typeId];
    // Finds the entry by binary search, which relies on the ids being the same as when it was
    // added.
    const auto at = std::lower_bound(list.begin(), list.end(), &component, ListedBefore);
    if (at != list.end() && *at == &component) list.erase(at);
}

int8_t& ComponentIndex::GrowRelations(ComponentTypeId query, ComponentTypeId concrete) {
    if (relations.size() <= query) relations.resize(query + 1);
    std::vector<int8_t>& row = relations[query];
    if (row.size() <= concrete) row.resize(concrete + 1, kUnknown);
    return row[concrete];
}

// Queues the classes that appeared since this query's last search: with 3 seen and 5 lists, ids 3
// and 4 become unchecked. The reference holds until searches grows.
ComponentIndex::Search& ComponentIndex::SearchFor(ComponentTypeId query) {
    if (searches.size() <= query) searches.resize(query + 1);
    Search& search = searches[query];
    for (; search.classesSeen < byType.size(); ++search.classesSeen) {
        search.unchecked.push_back(static_cast<ComponentTypeId>(search.classesSeen));
    }
    return search;
}
