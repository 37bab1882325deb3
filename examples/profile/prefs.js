// Mozilla User Preferences

// A made-up profile to try the program on: an IMAP account, a POP account, a
// news server and Local Folders, listed in an order of the user's own.
user_pref("mail.account.account1.server", "server1");
user_pref("mail.account.account2.identities", "id1");
user_pref("mail.account.account2.server", "server2");
user_pref("mail.account.account3.identities", "id2");
user_pref("mail.account.account3.server", "server3");
user_pref("mail.account.account4.identities", "id1,id3");
user_pref("mail.account.account4.server", "server4");
user_pref("mail.account.lastKey", 4);
user_pref("mail.accountmanager.accounts", "account3,account2,account4,account1");
user_pref("mail.accountmanager.defaultaccount", "account2");
user_pref("mail.accountmanager.localfoldersserver", "server1");
user_pref("mail.identity.id1.fullName", "Alex Sample");
user_pref("mail.identity.id1.useremail", "alex@example.org");
user_pref("mail.identity.id1.valid", true);
user_pref("mail.identity.id2.fullName", "Alex Sample");
user_pref("mail.identity.id2.useremail", "alex.sample@example.net");
user_pref("mail.identity.id2.valid", true);
user_pref("mail.identity.id3.fullName", "Alex at the club");
user_pref("mail.identity.id3.useremail", "alex@club.example.org");
user_pref("mail.identity.id3.valid", true);
user_pref("mail.server.server1.directory-rel", "[ProfD]Mail/Local Folders");
user_pref("mail.server.server1.hostname", "Local Folders");
user_pref("mail.server.server1.name", "Local Folders");
user_pref("mail.server.server1.type", "none");
user_pref("mail.server.server1.userName", "nobody");
user_pref("mail.server.server2.hostname", "imap.example.org");
user_pref("mail.server.server2.name", "alex@example.org");
user_pref("mail.server.server2.port", 993);
user_pref("mail.server.server2.socketType", 3);
user_pref("mail.server.server2.type", "imap");
user_pref("mail.server.server2.userName", "alex");
user_pref("mail.server.server3.hostname", "pop.example.net");
user_pref("mail.server.server3.name", "alex.sample@example.net");
user_pref("mail.server.server3.port", 995);
user_pref("mail.server.server3.socketType", 3);
user_pref("mail.server.server3.type", "pop3");
user_pref("mail.server.server3.userName", "alex.sample");
user_pref("mail.server.server4.hostname", "news.example.org");
user_pref("mail.server.server4.name", "news.example.org");
user_pref("mail.server.server4.port", 563);
user_pref("mail.server.server4.socketType", 3);
user_pref("mail.server.server4.type", "nntp");
