/*
 * Speaks just enough of the D-Bus protocol over a Unix socket to learn whether a daemon answers
 * within a time limit and, for the session bus, where the accessibility bus is. One Conversation
 * holds the socket, the bytes received and a single deadline that all waiting shares. The order is
 * fixed: open() connects, greet() authenticates, and then askSessionBus() sends its calls and
 * takes messages off the front of the received bytes until the one it wants comes. A failure on
 * the way becomes silent if time ran out and otherwise unreachable.
 */
#include "bus_linux.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace velorina::system {

namespace {

using Clock = std::chrono::steady_clock;

// A reply is a few dozen bytes; anything past this is not a bus.
constexpr std::size_t kLongestReply = 64 * 1024;

// An address is a list of "transport:key=value,..." entries, tried in turn;
// values escape bytes as %XX.
struct UnixEntry {
    // Already unescaped; an abstract name is kept without the zero byte that goes before it in the
    // socket address.
    std::string path;
    bool abstract = false;
};

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string unescape(std::string_view value) {
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Needs two characters after the percent sign, so a cut-off escape at the end is never
        // read past. "%2F" gives 2 * 16 + 15 = 47, a slash; a malformed escape is copied as it
        // stands.
        const int high = i + 2 < value.size() && value[i] == '%' ? hexDigit(value[i + 1]) : -1;
        const int low = high >= 0 ? hexDigit(value[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += value[i];
        }
    }
    return out;
}

// Other transports and other keys are passed over: "tcp:host=b;unix:path=/run/a,guid=1" yields the
// single entry /run/a. The order of the address is kept, as open() tries the entries in turn.
std::vector<UnixEntry> unixEntries(std::string_view address) {
    std::vector<UnixEntry> entries;
    while (!address.empty()) {
        const std::size_t end = address.find(';');
        const std::string_view entry = address.substr(0, end);
        address = end == std::string_view::npos ? std::string_view() : address.substr(end + 1);
        if (!entry.starts_with("unix:")) continue;
        std::string_view keys = entry.substr(5);
        while (!keys.empty()) {
            const std::size_t comma = keys.find(',');
            const std::string_view pair = keys.substr(0, comma);
            keys = comma == std::string_view::npos ? std::string_view() : keys.substr(comma + 1);
            for (const bool abstract : {false, true}) {
                const std::string_view key = abstract ? "abstract=" : "path=";
                if (pair.starts_with(key)) entries.push_back(UnixEntry{unescape(pair.substr(key.size())), abstract});
            }
        }
    }
    return entries;
}

class Conversation {
public:
    explicit Conversation(Clock::time_point until) : until_(until) {}
    ~Conversation() {
        if (fd_ >= 0) close(fd_);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    // The first entry whose socket takes the connection; unreachable if none does.
    BusAnswer open(const std::string& address) {
        for (const UnixEntry& entry : unixEntries(address)) {
            // Zeroed, which supplies both the closing zero of a path and the leading zero of an
            // abstract name.
            sockaddr_un where{};
            where.sun_family = AF_UNIX;
            const std::size_t offset = entry.abstract ? 1 : 0;
            // A name that does not fit is skipped, not cut short, as a shortened one would name
            // another socket. With Linux's 108 bytes, a path of 107 still leaves room for its
            // closing zero.
            if (entry.path.empty() || entry.path.size() + offset >= sizeof where.sun_path) continue;
            entry.path.copy(where.sun_path + offset, entry.path.size());
            // An abstract name is as long as the length says, so a zero counted after it would
            // become part of the name; a path counts its closing zero. "/a" and the abstract "ab"
            // both come to 2 + 3 = 5 bytes.
            const auto length =
                static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset + entry.path.size() + (entry.abstract ? 0 : 1));
            // Non-blocking, so that no call on the socket can outlast the deadline; the waiting is
            // left to wait().
            fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (fd_ < 0) return BusAnswer::unreachable;
            if (connect(fd_, reinterpret_cast<const sockaddr*>(&where), length) == 0) return BusAnswer::answers;
            // A listening socket whose queue is full: its daemon takes no one.
            const bool full = errno == EAGAIN;
            // errno has been read by now, as close() may change it. fd_ returns to -1 so that the
            // destructor does not close the same number again.
            close(fd_);
            fd_ = -1;
            if (full) return BusAnswer::silent;
        }
        return BusAnswer::unreachable;
    }

    bool send(std::string_view bytes) {
        while (!bytes.empty()) {
            // The kernel may take part of the bytes, and the loop sends the rest. MSG_NOSIGNAL
            // turns a hang-up by the daemon into an error here instead of a SIGPIPE that would end
            // the program.
            const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (n > 0) {
                bytes.remove_prefix(static_cast<std::size_t>(n));
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                return false;
            } else if (!wait(POLLOUT)) {
                return false;
            }
        }
        return true;
    }

    // Reads more of what the daemon says; false at the deadline or the end.
    bool receive() {
        // Checked before reading, so the buffer can pass the limit by one read of up to 1024
        // bytes. timedOut_ stays false, and the caller reports unreachable.
        if (received_.size() > kLongestReply) return false;
        for (;;) {
            char buffer[1024];
            const ssize_t n = recv(fd_, buffer, sizeof buffer, 0);
            if (n > 0) {
                received_.append(buffer, static_cast<std::size_t>(n));
                return true;
            }
            if (n == 0 || (errno != EAGAIN && errno != EINTR)) return false;
            if (!wait(POLLIN)) return false;
        }
    }

    std::string& received() { return received_; }
    bool timedOut() const { return timedOut_; }

private:
    bool wait(short events) {
        // Worked out anew from until_ at each wait, so many short waits cannot add up to more than
        // the time allowed. Less than a millisecond left rounds to 0 and counts as the deadline.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until_ - Clock::now()).count();
        pollfd p{fd_, events, 0};
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) {
            timedOut_ = true;
            return false;
        }
        return true;
    }

    Clock::time_point until_;
    int fd_ = -1;
    std::string received_;
    bool timedOut_ = false;
};

// The daemon's answer to the greeting, or nothing: "OK <guid>" or "REJECTED ...".
std::optional<std::string> greet(Conversation& bus) {
    std::string uid;
    // EXTERNAL takes the user id as the hex of its decimal digits: 1000 is sent as 31303030.
    for (const char digit : std::to_string(getuid())) {
        constexpr char kHex[] = "0123456789abcdef";
        uid += kHex[static_cast<unsigned char>(digit) >> 4];
        uid += kHex[static_cast<unsigned char>(digit) & 0xF];
    }
    // The protocol wants one zero byte before the first command; it is built as a string of length
    // 1 because a literal would end at the zero.
    if (!bus.send(std::string(1, '\0') + "AUTH EXTERNAL " + uid + "\r\n")) return std::nullopt;
    std::size_t end;
    while ((end = bus.received().find("\r\n")) == std::string::npos)
        if (!bus.receive()) return std::nullopt;
    std::string line = bus.received().substr(0, end);
    // What follows the line stays in the buffer, where takeMessage() expects a message to begin.
    bus.received().erase(0, end + 2);
    return line;
}

// Meant for after a failed send or receive: a passed deadline means a daemon that keeps quiet,
// anything else a connection that is no use.
BusAnswer silentOrGone(const Conversation& bus) { return bus.timedOut() ? BusAnswer::silent : BusAnswer::unreachable; }

// Messages in the wire format, little-endian, as far as these few calls need.
class Message {
public:
    void byte(std::uint8_t b) { bytes_ += static_cast<char>(b); }
    // Padding is counted from the start of bytes_, so a Message must hold one message from its
    // first byte.
    void align(std::size_t n) {
        while (bytes_.size() % n) byte(0);
    }
    void uint32(std::uint32_t v) {
        align(4);
        for (int i = 0; i < 4; ++i) byte(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The length leaves out the closing zero, which is sent all the same.
    void string(std::string_view s) {
        uint32(static_cast<std::uint32_t>(s.size()));
        bytes_ += s;
        byte(0);
    }
    // A header field is a structure on an 8-byte boundary: its code, a signature of length 1 with
    // its own closing zero, then the value. Object paths and strings are encoded alike, so
    // string() serves both.
    void field(std::uint8_t code, char type, std::string_view value) {
        align(8);
        byte(code);
        byte(1);
        byte(static_cast<std::uint8_t>(type));
        byte(0);
        string(value);
    }
    std::string& bytes() { return bytes_; }

private:
    std::string bytes_;
};

constexpr std::uint8_t kMethodCall = 1, kMethodReturn = 2, kError = 3;
constexpr std::uint8_t kNoAutoStart = 0x2;
constexpr std::uint8_t kPathField = 1, kInterfaceField = 2, kMemberField = 3, kReplySerialField = 5,
                       kDestinationField = 6;

std::string methodCall(std::uint32_t serial, std::string_view destination, std::string_view path,
                       std::string_view interface, std::string_view member, std::uint8_t flags) {
    Message m;
    m.byte('l');
    m.byte(kMethodCall);
    m.byte(flags);
    m.byte(1);
    // The body's length: neither call takes arguments, so no body follows the header.
    m.uint32(0);
    m.uint32(serial);
    m.uint32(0);  // the fields' length, filled in below
    m.field(kPathField, 'o', path);
    m.field(kInterfaceField, 's', interface);
    m.field(kMemberField, 's', member);
    m.field(kDestinationField, 's', destination);
    // The fields begin at byte 16, after 12 fixed bytes and this 4-byte length. It is taken before
    // the last align(), because the padding up to the body is not part of it.
    const auto fields = static_cast<std::uint32_t>(m.bytes().size() - 16);
    for (int i = 0; i < 4; ++i) m.bytes()[12 + i] = static_cast<char>(fields >> (8 * i));
    m.align(8);
    return m.bytes();
}

// One message as received: its type, the call it answers, and its body.
struct Reply {
    std::uint8_t type = 0;
    std::uint32_t replySerial = 0;
    std::string body;
    bool bigEndian = false;
};

class Reader {
public:
    // Looks into the caller's bytes without copying them, so they must outlive the reader and stay
    // unchanged while it reads.
    Reader(std::string_view bytes, bool bigEndian) : bytes_(bytes), big_(bigEndian) {}
    std::size_t at() const { return at_; }
    bool align(std::size_t n) {
        // Rounds up to the next multiple: 13 aligned to 8 becomes 20 / 8 * 8 = 16.
        at_ = (at_ + n - 1) / n * n;
        return at_ <= bytes_.size();
    }
    std::optional<std::uint32_t> uint32() {
        if (!align(4) || at_ + 4 > bytes_.size()) return std::nullopt;
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            // Builds the number from its lowest byte, which comes last in big-endian order: 00 00
            // 01 02 reads as 2 + 256 = 258.
            const auto b = static_cast<std::uint8_t>(bytes_[at_ + static_cast<std::size_t>(big_ ? 3 - i : i)]);
            v |= static_cast<std::uint32_t>(b) << (8 * i);
        }
        at_ += 4;
        return v;
    }
    std::optional<std::uint8_t> byte() {
        if (at_ >= bytes_.size()) return std::nullopt;
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }
    std::optional<std::string_view> string() {
        const auto length = uint32();
        if (!length || at_ + *length + 1 > bytes_.size()) return std::nullopt;
        const std::string_view s = bytes_.substr(at_, *length);
        at_ += *length + 1;
        return s;
    }
    bool skip(std::size_t n) {
        at_ += n;
        return at_ <= bytes_.size();
    }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
    bool big_;
};

// Takes the next whole message off the front of what was received; nothing
// while it has not all come, or if it is no message.
enum class Taken { message, incomplete, garbage };
Taken takeMessage(std::string& received, Reply& reply) {
    // Sixteen bytes cover everything up to the fields' length, so the values dereferenced below
    // are always present.
    if (received.size() < 16) return Taken::incomplete;
    reply.bigEndian = received[0] == 'B';
    if (!reply.bigEndian && received[0] != 'l') return Taken::garbage;
    Reader header(received, reply.bigEndian);
    header.skip(1);
    reply.type = *header.byte();
    header.skip(2);
    const std::uint32_t bodyLength = *header.uint32();
    header.uint32();
    const std::uint32_t fieldsLength = *header.uint32();
    // The body starts on the next multiple of 8: with 61 bytes of fields, 77 is rounded up to 80.
    const std::size_t bodyStart = (16 + static_cast<std::size_t>(fieldsLength) + 7) / 8 * 8;
    // Refused before waiting for the rest, so a absurd length does not hold the caller until the
    // deadline.
    if (bodyLength > kLongestReply || fieldsLength > kLongestReply) return Taken::garbage;
    if (received.size() < bodyStart + bodyLength) return Taken::incomplete;

    Reader fields(std::string_view(received).substr(0, 16 + fieldsLength), reply.bigEndian);
    fields.skip(16);
    reply.replySerial = 0;
    // Ends also when padding leads past the last field: from 77, align(8) moves to 80, beyond the
    // view, and returns false.
    while (fields.align(8) && fields.at() < 16 + fieldsLength) {
        const auto code = fields.byte();
        const auto signatureLength = fields.byte();
        // A missing byte compares unequal to 1 as well, so one test covers both cases.
        if (!code || signatureLength != 1) return Taken::garbage;
        const auto type = fields.byte();
        fields.skip(1);
        if (!type) return Taken::garbage;
        if (*type == 'u') {
            const auto v = fields.uint32();
            if (!v) return Taken::garbage;
            if (*code == kReplySerialField) reply.replySerial = *v;
        } else if (*type == 's' || *type == 'o') {
            if (!fields.string()) return Taken::garbage;
        } else if (*type == 'g') {
            const auto length = fields.byte();
            // A signature has a one-byte length and a closing zero that the length leaves out.
            if (!length || !fields.skip(*length + 1u)) return Taken::garbage;
        } else {
            return Taken::garbage;
        }
    }
    reply.body = received.substr(bodyStart, bodyLength);
    received.erase(0, bodyStart + bodyLength);
    return Taken::message;
}

}  // namespace

BusAnswer busAnswers(const std::string& address, std::chrono::milliseconds within) {
    Conversation bus(Clock::now() + within);
    if (const BusAnswer opened = bus.open(address); opened != BusAnswer::answers) return opened;
    // Any full line in reply will do, a refusal included: the question is whether the daemon
    // speaks at all.
    return greet(bus) ? BusAnswer::answers : silentOrGone(bus);
}

SessionBus askSessionBus(const std::string& address, std::chrono::milliseconds within) {
    Conversation bus(Clock::now() + within);
    if (const BusAnswer opened = bus.open(address); opened != BusAnswer::answers) return SessionBus{opened, {}};
    const auto greeting = greet(bus);
    if (!greeting) return SessionBus{silentOrGone(bus), {}};
    // A daemon that refuses us answers all the same; what happens next is
    // libdbus's to say, and it says it at once.
    if (!greeting->starts_with("OK ")) return SessionBus{BusAnswer::answers, {}};

    // The serial of the second call, by which its reply is told from the reply to Hello.
    constexpr std::uint32_t kWhere = 2;
    // Sent in one go, without waiting for replies in between. BEGIN ends the authentication, and
    // Hello must be the first call on a new connection.
    const std::string calls =
        "BEGIN\r\n" +
        methodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", 0) +
        methodCall(kWhere, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", kNoAutoStart);
    if (!bus.send(calls)) return SessionBus{silentOrGone(bus), {}};
    for (;;) {
        Reply reply;
        switch (takeMessage(bus.received(), reply)) {
            case Taken::garbage: return SessionBus{BusAnswer::answers, {}};
            case Taken::incomplete:
                if (!bus.receive()) return SessionBus{silentOrGone(bus), {}};
                continue;
            case Taken::message: break;
        }
        // Passes over the reply to Hello and signals, whose replySerial is 1 or 0.
        if (reply.replySerial != kWhere) continue;
        if (reply.type == kError) return SessionBus{BusAnswer::answers, {}};
        if (reply.type != kMethodReturn) continue;
        // The body began on a multiple of 8 in its message, so alignment counted from its own
        // start comes out the same.
        Reader body(reply.body, reply.bigEndian);
        const auto where = body.string();
        return SessionBus{BusAnswer::answers, where ? std::string(*where) : std::string()};
    }
}

}  // namespace velorina::system
