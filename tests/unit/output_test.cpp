// The output writer: CR LF line ends, buffering with nothing lost, and a failed write ending the program.
#include "cli/output.h"

#include <gtest/gtest.h>

#include <string>

#include "cli/program_end.h"

using namespace zorev::internal;
using namespace zorev::cli;

namespace {

class OutputTest : public ::testing::Test {
  protected:
    std::string written;
    int writes = 0;
    void SetUp() override {
        Reset_Output();
        Set_Output_Sink([this](std::string_view text) {
            written.append(text);
            ++writes;
            return true;
        });
    }
    void TearDown() override {
        Reset_Output();
        Set_Output_Sink(nullptr);
        Set_Input_Source(nullptr);
    }
};

}  // namespace

TEST_F(OutputTest, LinesEndWithCarriageReturnAndLineFeed) {
    Out_Text("RA");
    Out_Line(" 12.000");
    Out_Line();
    EXPECT_EQ(writes, 0);  // buffered until flushed
    Out_Flush();
    EXPECT_EQ(written, "RA 12.000\r\n\r\n");
}

TEST_F(OutputTest, LargeOutputIsWrittenInPiecesWithNothingLost) {
    std::string line(99, 'x');
    for (int i = 0; i < 5000; ++i) Out_Line(line);
    Out_Flush();
    EXPECT_GT(writes, 1);
    EXPECT_EQ(written.size(), 5000u * 101u);
}

TEST_F(OutputTest, AFailedWriteEndsTheProgramWithTheInputOutputCode) {
    Set_Output_Sink([](std::string_view) { return false; });
    Out_Line("lost");
    try {
        Out_Flush();
        FAIL() << "a failed write went unnoticed";
    } catch (const Program_End& end) {
        EXPECT_EQ(end.code, write_error_exit_code);
    }
}

TEST_F(OutputTest, EndProgramFlushesFirst) {
    Out_Line("last words");
    try {
        End_Program(1);
    } catch (const Program_End& end) {
        EXPECT_EQ(end.code, 1);
    }
    EXPECT_EQ(written, "last words\r\n");
}

TEST_F(OutputTest, InputSourceSeamReplacesStandardInput) {
    Set_Input_Source([](std::string& line) {
        line = "q";
        return true;
    });
    std::string line;
    EXPECT_TRUE(Read_Input_Line(line));
    EXPECT_EQ(line, "q");
}
