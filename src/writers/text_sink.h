#pragma once
// Where the writers put their text. The writers form the lines; the sink decides where they go and which
// line end a line takes (the command line's output writer, or a string in a test or a benchmark).
#include <string>
#include <string_view>

namespace zorev::internal {
class Text_Sink {
  public:
    virtual void Text(std::string_view text) = 0;  // the text as it stands
    virtual void Line(std::string_view text) = 0;  // the text and the line end
    void Line() { Line(std::string_view()); }      // an empty line
    // The line end that Line adds, for a writer that forms several lines and hands them to Text at once.
    virtual std::string_view Line_End() const = 0;

  protected:
    Text_Sink() = default;
    Text_Sink(const Text_Sink&) = default;
    Text_Sink& operator=(const Text_Sink&) = default;
    ~Text_Sink() = default;
};

// A sink that keeps the text in a string.
class Text_Buffer final : public Text_Sink {
  public:
    explicit Text_Buffer(std::string_view line_end = "\r\n") : line_end_(line_end) {}
    void Text(std::string_view text) override { text_.append(text); }
    void Line(std::string_view text) override {
        text_.append(text);
        text_.append(line_end_);
    }
    using Text_Sink::Line;
    std::string_view Line_End() const override { return line_end_; }

    const std::string& Str() const { return text_; }
    void Clear() { text_.clear(); }

  private:
    std::string_view line_end_;
    std::string text_;
};
}  // namespace zorev::internal
