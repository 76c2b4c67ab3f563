// Whether the device has a network connection, behind an interface so tests can say yes or no. The
// system one looks for a network interface, other than loopback, that is up and has an address.
#pragma once

namespace sdk {

class NetworkProbe {
 public:
  virtual ~NetworkProbe() = default;
  virtual bool connected() const = 0;
};

class SystemNetworkProbe final : public NetworkProbe {
 public:
  bool connected() const override;
};

class FixedNetworkProbe final : public NetworkProbe {
 public:
  explicit FixedNetworkProbe(bool connected) : connected_(connected) {}
  bool connected() const override { return connected_; }
  void set(bool connected) { connected_ = connected; }

 private:
  bool connected_;
};

}  // namespace sdk
