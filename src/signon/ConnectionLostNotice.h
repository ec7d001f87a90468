#pragma once

// "数据库连接中断": the connection broke, the work in hand was not done and nothing of it was
// stored; the program connects again at the next statement.
void noticeConnectionLost();
