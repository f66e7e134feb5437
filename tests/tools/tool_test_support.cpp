// Running the tool inside a test.
#include "tool_test_support.h"

#include "tool_dispatch.h"

#include <sstream>

namespace orvo {

namespace {

ToolRun RunToolTo(const std::vector<std::string>& args, OutputKind outKind)
{
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = RunTool(args, out, err, outKind);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace

ToolRun RunToolWith(const std::vector<std::string>& args)
{
    return RunToolTo(args, OutputKind::Other);
}

ToolRun RunToolOnTerminal(const std::vector<std::string>& args)
{
    return RunToolTo(args, OutputKind::Terminal);
}

}  // namespace orvo
