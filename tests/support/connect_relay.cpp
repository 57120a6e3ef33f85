/*
 * Accepts connections on a loopback port, reads a CONNECT request from each and joins the client
 * to one fixed local port, whatever host was asked for. One thread accepts and starts a further
 * thread per client; those threads record the requested authority and then copy bytes both ways.
 * The mutex guards the thread list and the recorded names, and a pipe that becomes readable tells
 * the blocked polls to stop.
 */
#include "support/connect_relay.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include "support/silent_listener.h"

namespace zt::testing {
namespace {

bool SendAll(int fd, const char* data, size_t size) {
  // send may take only part of the data, so the loop advances until nothing is left; a failure
  // part way returns false with some bytes already sent.
  while (size > 0) {
    ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
    if (sent <= 0) return false;
    data += sent;
    size -= static_cast<size_t>(sent);
  }
  return true;
}

bool SendAll(int fd, const std::string& text) { return SendAll(fd, text.data(), text.size()); }

// The relay forwards what it reads at once: Nagle's algorithm would hold small pieces back
// until the other side acknowledges, which its delayed acknowledgement makes about 40 ms.
void NoDelay(int fd) {
  int on = 1;
  ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

int ConnectLocal(int port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  NoDelay(fd);
  return fd;
}

}  // namespace

ConnectRelay::ConnectRelay(int target_port) : target_port_(target_port) {
  if (::pipe2(stop_pipe_, O_CLOEXEC) != 0) throw std::runtime_error("relay: pipe failed");
  listener_ = ListenOnLoopback(port_, "relay: cannot listen");
  acceptor_ = std::thread([this] { Accept(); });
}

ConnectRelay::~ConnectRelay() {
  // Nobody reads this byte, so the pipe stays readable and one write wakes the acceptor and every
  // relay thread, including those that poll only later.
  char stop = 's';
  (void)!::write(stop_pipe_[1], &stop, 1);
  // The acceptor must end first, since it is what adds to the thread list that is emptied next.
  acceptor_.join();
  std::vector<std::thread> connections;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The joins work on a swapped-out list with the mutex free, because a relay thread may still
    // need that mutex to record its tunnel.
    connections.swap(connections_);
  }
  for (auto& connection : connections) connection.join();
  ::close(listener_);
  ::close(stop_pipe_[0]);
  ::close(stop_pipe_[1]);
}

std::string ConnectRelay::url() const { return "http://127.0.0.1:" + std::to_string(port_); }

std::vector<std::string> ConnectRelay::Tunnels() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tunnels_;
}

void ConnectRelay::Accept() {
  for (;;) {
    pollfd fds[2] = {{listener_, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents != 0) return;
    int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (client < 0) continue;
    std::lock_guard<std::mutex> lock(mutex_);
    connections_.emplace_back([this, client] { Relay(client); });
  }
}

// Reads the CONNECT head, opens the tunnel and copies bytes both ways until either side
// closes or the relay stops.
void ConnectRelay::Relay(int client) {
  NoDelay(client);
  std::string head;
  char buffer[16384];
  while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
    pollfd fds[2] = {{client, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0 || fds[1].revents != 0) break;
    ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<size_t>(got));
  }
  size_t end = head.find("\r\n\r\n");
  std::string line = head.substr(0, head.find("\r\n"));
  int upstream = -1;
  if (end != std::string::npos && line.rfind("CONNECT ", 0) == 0) {
    // For "CONNECT a.test:443 HTTP/1.1" the next space is at position 18, so 18 - 8 = 10
    // characters, "a.test:443", are taken.
    std::string authority = line.substr(8, line.find(' ', 8) - 8);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      tunnels_.push_back(authority);
    }
    upstream = ConnectLocal(target_port_);
    SendAll(client, upstream >= 0 ? "HTTP/1.1 200 Connection established\r\n\r\n"
                                  : "HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n");
  } else {
    SendAll(client, "HTTP/1.1 405 Method Not Allowed\r\nContent-Length: 0\r\n\r\n");
  }
  if (upstream >= 0) {
    // The client may have sent tunnel bytes along with the head; end + 4 skips the blank line, and
    // the rest must go upstream before anything read later.
    std::string early = head.substr(end + 4);
    bool open = early.empty() || SendAll(upstream, early);
    while (open) {
      pollfd fds[3] = {{client, POLLIN, 0}, {upstream, POLLIN, 0}, {stop_pipe_[0], POLLIN, 0}};
      if (::poll(fds, 3, -1) < 0) continue;
      if (fds[2].revents != 0) break;
      for (int side = 0; side < 2 && open; ++side) {
        // Any event counts, not just POLLIN: a hang-up or error must reach recv, whose result then
        // decides whether the tunnel stays open.
        if (fds[side].revents == 0) continue;
        ssize_t got = ::recv(fds[side].fd, buffer, sizeof buffer, 0);
        open = got > 0 && SendAll(fds[1 - side].fd, buffer, static_cast<size_t>(got));
      }
    }
    ::close(upstream);
  }
  ::close(client);
}

}  // namespace zt::testing
