#pragma once

#include "support/window/PartsWindowSession.h"

class w_new_zjbj;

// A shop with two categories (CPU: three parts of 英特尔 and AMD; 内存: one part), the company
// name, one recommended configuration "办公配置", the operator 李四 signed on, and the program
// directory in a temporary folder with its pb.ini.
class QuotationWindow : public testsupport::PartsWindowSession<w_new_zjbj> {
  protected:
    void SetUp() override;
};
