/*
 * Sends the program's UTF-8 output to a Windows console as UTF-16 and does nothing on other
 * systems. Each standard stream that is a console gets a buffer that gathers bytes until a flush.
 * A flush converts as many bytes as form whole sequences and keeps a cut-off tail for the next
 * one. At exit the stream objects flush once more and give the streams their own buffers back.
 */
#include "base/console.hpp"

#ifdef _WIN32
#include "base/windows_api.hpp"

#include <iostream>
#include <streambuf>
#include <string>
#endif

namespace check {

std::size_t whole_utf8_prefix(std::string_view text)
{
    // The last sequence's first byte, no more than 4 from the end.
    for (std::size_t back = 1; back <= 4 && back <= text.size(); ++back) {
        // Walks back over continuation bytes (10xxxxxx) to the last lead byte. With "a" and then
        // 0xC4 alone, the lead is 1 back but needs 2 bytes, so the result is 1. Once 0x8D follows,
        // the lead is 2 back and all 3 bytes count.
        const auto byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0U) == 0x80U) {
            continue;
        }
        // A byte no sequence starts with stands alone.
        const std::size_t length = byte >= 0xF8U   ? 1
                                   : byte >= 0xF0U ? 4
                                   : byte >= 0xE0U ? 3
                                   : byte >= 0xC0U ? 2
                                                   : 1;
        return length > back ? text.size() - back : text.size();
    }
    // Reached for an empty text or four continuation bytes in a row: no lead byte is waiting for
    // more, so nothing is held back.
    return text.size();
}

#ifdef _WIN32
namespace {

// A stream's text kept until it is flushed, then written to the console as
// UTF-16.
class ConsoleBuffer : public std::streambuf {
  public:
    explicit ConsoleBuffer(HANDLE console) : console_(console) {}

  protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            pending_ += traits_type::to_char_type(c);
        }
        // The buffer sets no put area, so single characters arrive here one by one. Returning
        // anything but eof tells the stream that the call succeeded.
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char *text, std::streamsize n) override
    {
        pending_.append(text, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override { return write_pending() ? 0 : -1; }

  private:
    bool write_pending()
    {
        const std::size_t whole = whole_utf8_prefix(pending_);
        // Nothing to write, or only the start of a sequence: the flush succeeds and the bytes stay
        // pending.
        if (whole == 0) {
            return true;
        }
        const int size = static_cast<int>(whole);
        const int n = MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, nullptr, 0);
        std::wstring wide(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
        MultiByteToWideChar(CP_UTF8, 0, pending_.data(), size, wide.data(), n);
        // Removed before the write, so text whose write fails is not sent again at the next flush.
        pending_.erase(0, whole);
        std::size_t done = 0;
        // WriteConsoleW may take only part of the text; a call that takes none ends the loop,
        // which would otherwise never finish.
        while (done < wide.size()) {
            DWORD written = 0;
            if (WriteConsoleW(console_, wide.data() + done, static_cast<DWORD>(wide.size() - done),
                              &written, nullptr) == 0 ||
                written == 0) {
                return false;
            }
            done += written;
        }
        return true;
    }

    HANDLE console_;
    std::string pending_;
};

// The stream's buffer swapped for a console's while the program runs; the
// stream's own back, flushed, before the standard streams are flushed last.
class ConsoleStream {
  public:
    ConsoleStream(std::ostream &stream, DWORD which)
        : stream_(stream), console_(GetStdHandle(which))
    {
        DWORD mode = 0;
        // GetConsoleMode fails for a file or a pipe; own_ then stays null and the stream is left
        // alone.
        if (console_ != nullptr && console_ != INVALID_HANDLE_VALUE &&
            GetConsoleMode(console_, &mode) != 0) {
            // Text already in the old buffer must go out before any that the new one takes.
            stream_.flush();
            own_ = stream_.rdbuf(&buffer_);
        }
    }
    ConsoleStream(const ConsoleStream &) = delete;
    ConsoleStream &operator=(const ConsoleStream &) = delete;
    ~ConsoleStream()
    {
        if (own_ != nullptr) {
            buffer_.pubsync();
            stream_.rdbuf(own_);
        }
    }

  private:
    std::ostream &stream_;
    HANDLE console_;
    // Initialized from console_, so it must stay declared after it.
    ConsoleBuffer buffer_{console_};
    std::streambuf *own_ = nullptr;
};

} // namespace

void write_console_wide()
{
    static ConsoleStream out(std::cout, STD_OUTPUT_HANDLE);
    static ConsoleStream err(std::cerr, STD_ERROR_HANDLE);
}
#else
void write_console_wide() {}
#endif

} // namespace check
