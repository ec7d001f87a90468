/*
 * Invents customers from fixed word lists and the shared random source. A call of next() either
 * returns somebody already known or builds a new person or organisation and remembers it. The list
 * of known customers is the one state kept between calls; it is keyed by name in effect, so a name
 * keeps its first address and phone. Every draw advances the shared generator, so adding or
 * reordering draws changes everything generated afterwards.
 */
#include "DemoCustomers.h"

#include <QStringList>

#include "DemoRandom.h"

namespace shopadmin {

namespace {

const QStringList kSurnames = {"王", "李", "张", "刘", "陈", "杨", "黄", "赵", "吴", "周",
                               "徐", "孙", "马", "朱", "胡", "郭", "何", "高", "林", "罗",
                               "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯", "邓", "曹"};
const QStringList kGivenNames = {
    "伟",   "芳",   "娜",   "敏",   "静",   "丽",   "强",   "磊",   "军",   "洋",   "勇",   "艳",
    "杰",   "娟",   "涛",   "明",   "超",   "秀英", "建华", "晓东", "海燕", "志刚", "文博", "子涵",
    "浩然", "雨轩", "思远", "佳怡", "国庆", "春梅", "立新", "宇航", "欣怡", "俊杰", "雪梅"};
const QStringList kOrganisations = {
    "城东中学",         "宏远贸易有限公司", "市第二人民医院",   "新华书店城西店", "阳光幼儿园",
    "华联超市开发区店", "鼎盛建筑设计院",   "天成会计师事务所", "高新区管委会",   "明德律师事务所"};
const QStringList kDistricts = {"城东区", "城西区", "城南区", "高新区", "开发区"};
const QStringList kStreets = {"人民路", "解放路", "建设路", "中山路", "和平路",
                              "新华路", "文化路", "光明街", "长江路", "滨河路"};
const QStringList kMobilePrefixes = {"135", "136", "138", "139", "150", "151",
                                     "158", "159", "177", "186", "187", "189"};

}  // namespace

DemoCustomer DemoCustomers::next() {
    // Nobody returns by this path until eleven customers are known; after that it takes about 22
    // calls in 100.
    if (known_.size() > 10 && random_.chance(22)) {
        return random_.pick(known_);
    }
    const DemoCustomer customer = random_.chance(10) ? newOrganisation() : newPerson();
    // A repeated name yields the earlier record and drops the new address and phone, so one name
    // never appears with two addresses.
    for (const DemoCustomer& earlier : known_) {
        if (earlier.name == customer.name) {
            return earlier;
        }
    }
    known_.append(customer);
    return customer;
}

DemoCustomer DemoCustomers::newPerson() {
    DemoCustomer customer;
    customer.name = random_.pick(kSurnames) + random_.pick(kGivenNames);
    customer.address = random_.pick(kDistricts) + random_.pick(kStreets) +
                       QString::number(random_.between(1, 399)) + "号";
    if (random_.chance(40)) {
        // The second number joins two draws: 3 and 2 give 3 * 100 + 2 = 302.
        customer.address += QStringLiteral("%1幢%2室")
                                .arg(random_.between(1, 30))
                                .arg(random_.between(1, 6) * 100 + random_.between(1, 4));
    }
    // Padding to eight digits keeps the length at eleven: a draw of 4711 after 138 gives
    // 13800004711.
    customer.phone = random_.pick(kMobilePrefixes) +
                     QStringLiteral("%1").arg(random_.between(0, 99999999), 8, 10, QChar('0'));
    return customer;
}

DemoCustomer DemoCustomers::newOrganisation() {
    DemoCustomer customer;
    customer.name = random_.pick(kOrganisations);
    customer.address = random_.pick(kDistricts) + random_.pick(kStreets) +
                       QString::number(random_.between(1, 399)) + "号";
    customer.phone = QStringLiteral("8%1").arg(random_.between(0, 9999999), 7, 10, QChar('0'));
    return customer;
}

}  // namespace shopadmin
