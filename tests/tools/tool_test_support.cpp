// Running the tool inside a test.
#include "tool_test_support.h"

#include "tool_dispatch.h"

#include <sstream>

namespace orvo {

ToolRun RunToolWith(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    ToolRun run;
    run.status = RunTool(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

}  // namespace orvo
