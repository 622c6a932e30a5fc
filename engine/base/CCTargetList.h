// The per-target entry list the scheduler's timers and the action manager share: entries in creation
// order with an index by target, walked safely while entries are dropped. A dropped entry loses its
// target at once (so it is never found or visited again) and is deleted right away, or after the walk
// when one is under way.
#ifndef ONETAP_ENGINE_BASE_CCTARGETLIST_H
#define ONETAP_ENGINE_BASE_CCTARGETLIST_H

#include <map>
#include <vector>

#include "base/CCObject.h"

NS_CC_BEGIN

/** Entry is a struct with a member `CCObject* target` (NULL once dropped). The list owns its entries. */
template <class Entry> class CCTargetList {
public:
    CCTargetList() = default;
    ~CCTargetList() {
        for (Entry* entry : m_entries)
            delete entry;
    }
    CCTargetList(const CCTargetList&) = delete;
    CCTargetList& operator=(const CCTargetList&) = delete;

    /** The live entry of a target, or NULL. */
    Entry* find(const CCObject* target) const {
        const auto found = m_index.find(target);
        return found == m_index.end() ? NULL : found->second;
    }

    /** Appends a new entry (its target set and not yet in the list). */
    void add(Entry* entry) {
        m_entries.push_back(entry);
        m_index[entry->target] = entry;
    }

    /**
     * Forgets the entry's target and returns it (the caller lets go of it). The entry is deleted now,
     * or after the walk under way.
     */
    CCObject* drop(Entry* entry) {
        CCObject* target = entry->target;
        m_index.erase(target);
        entry->target = NULL;
        if (!m_walking)
            sweep();
        return target;
    }

    /**
     * Calls visit(entry) for every live entry in creation order. The size is re-read on each turn, so
     * entries added during the walk are visited too; entries dropped during it are skipped.
     */
    template <class Visit> void walk(Visit visit) {
        const bool wasWalking = m_walking;
        m_walking = true;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            if (m_entries[i]->target)
                visit(m_entries[i]);
        }
        m_walking = wasWalking;
        if (!m_walking)
            sweep();
    }

    /** The targets of the live entries, in creation order (a copy, safe to act on). */
    std::vector<CCObject*> targets() const {
        std::vector<CCObject*> live;
        for (Entry* entry : m_entries) {
            if (entry->target)
                live.push_back(entry->target);
        }
        return live;
    }

private:
    void sweep() {
        std::vector<Entry*> kept;
        kept.reserve(m_entries.size());
        for (Entry* entry : m_entries) {
            if (entry->target)
                kept.push_back(entry);
            else
                delete entry;
        }
        m_entries.swap(kept);
    }

    std::vector<Entry*> m_entries;             // creation order; dropped entries have target NULL
    std::map<const CCObject*, Entry*> m_index; // live entries by target
    bool m_walking = false;                    // inside walk(): dropped entries wait for the sweep
};

NS_CC_END

#endif
