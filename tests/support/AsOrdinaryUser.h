#pragma once
// Runs the calling thread's file accesses as an ordinary user, also when the tests run as root,
// whom no folder's permissions stop.

#include <sys/fsuid.h>
#include <unistd.h>

namespace test_support {

class AsOrdinaryUser {
public:
    AsOrdinaryUser() {
        if (::geteuid() == 0) {
            ::setfsuid(65534);
            m_changed = true;
        }
    }
    ~AsOrdinaryUser() {
        if (m_changed)
            ::setfsuid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser &) = delete;
    AsOrdinaryUser &operator=(const AsOrdinaryUser &) = delete;
    bool ordinary() const { return ::setfsuid(-1) != 0; } // -1 only reads it

private:
    bool m_changed = false;
};

} // namespace test_support
