/*
 * Walks the interface list that getifaddrs allocates, stopping at the first match; a failed query
 * counts as not connected.
 */
#include "sdk/rate/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace sdk {

bool SystemNetworkProbe::connected() const {
  ifaddrs* list = nullptr;
  if (::getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
    const unsigned flags = i->ifa_flags;
    // ifa_addr can be null, so an interface listed without an address is passed over.
    found = i->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
  }
  ::freeifaddrs(list);
  return found;
}

}  // namespace sdk
