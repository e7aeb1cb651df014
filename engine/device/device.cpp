#include "engine/device/device.h"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>

#include <algorithm>

#include "engine/base/scoped.h"

namespace quarn {

std::optional<std::string> FirstHardwareAddress() {
  ifaddrs* first = nullptr;
  if (getifaddrs(&first) != 0 || !first) return std::nullopt;
  const ScopeExit release([&] { freeifaddrs(first); });

  // Each interface is listed by its link-level address before any of its network addresses.
  if (!first->ifa_addr || first->ifa_addr->sa_family != AF_PACKET || (first->ifa_flags & IFF_LOOPBACK))
    return "";
  const auto* link = reinterpret_cast<const sockaddr_ll*>(first->ifa_addr);
  const size_t length = std::min<size_t>(link->sll_halen, sizeof link->sll_addr);
  return fmt::format("{:02X}", fmt::join(std::span(link->sll_addr, length), ""));
}

}  // namespace quarn
